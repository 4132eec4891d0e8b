// Any bytes a client could send, read the way the listener reads them: cut
// into packets by their headers, gathered into messages under the size limit,
// the first read as a login record and the others as requests. The only way
// out is the protocol error the session closes on: any other exception, a
// crash or a sanitizer report is a finding.

#include "simulator/tds/ClientRequest.h"
#include "simulator/tds/LoginRecord.h"
#include "simulator/tds/Packets.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// As the sessions' limit, small enough that a fuzzer can reach it.
constexpr std::size_t kMessageLimit = 64 << 10;

void readMessage(std::uint8_t type, std::span<const std::uint8_t> data, bool first) {
    if (first)
        tds::parseLogin(data);
    else
        tds::parseRequest(type, data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    tds::MessageAssembler assembler(kMessageLimit);
    bool first = true;
    try {
        while (input.size() >= tds::packet::kHeaderSize) {
            const tds::PacketHeader header =
                tds::parseHeader(input.first<tds::packet::kHeaderSize>());
            input = input.subspan(tds::packet::kHeaderSize);
            if (header.dataLength > input.size())
                return 0; // the rest of the packet never comes: the session times out
            const bool whole = assembler.add(header, input.first(header.dataLength));
            input = input.subspan(header.dataLength);
            if (whole) {
                const std::uint8_t type = assembler.type();
                readMessage(type, assembler.take(), first);
                first = false;
            }
        }
    } catch (const tds::ProtocolError&) {
    }
    return 0;
}
