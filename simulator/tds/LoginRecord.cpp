/*
 * Parses the login record by fixed offsets. It first checks that the fixed part is whole and that
 * the version bytes read 5.0, then reads each text field, the packet size and the remote password,
 * and last the optional capability token after the fixed part. Every fixed offset read, including
 * each length byte, is below 568, so the size check covers all of them.
 */
#include "simulator/tds/LoginRecord.h"

#include "simulator/tds/WireBytes.h"

#include <charconv>

namespace tds {

namespace {

constexpr std::size_t kNameField = 30;
constexpr std::size_t kVersionOffset = 458;
constexpr std::size_t kPacketSizeOffset = 557;
constexpr std::size_t kPacketSizeField = 6;
constexpr std::size_t kCapabilityOffset = 568;

// A text field of `width` bytes at `offset`, its length in the byte after it.
std::string field(std::span<const std::uint8_t> message, std::size_t offset, std::size_t width) {
    // The length sits in the byte just past the field. For example, a user "sa" has 2 at offset
    // 61, and any length over 30 is refused.
    const std::size_t length = message[offset + width];
    if (length > width)
        throw ProtocolError("a login field longer than its place");
    return std::string(message.begin() + std::ptrdiff_t(offset),
                       message.begin() + std::ptrdiff_t(offset + length));
}

// The remote password block: an empty server name, the password's length and
// the password, in 255 bytes.
std::string remotePassword(std::span<const std::uint8_t> message) {
    constexpr std::size_t offset = 202;
    // The byte at offset 202 is skipped; the one at 203 is the length, and the password starts at
    // 204. 253 is the most that fits in the 255-byte block after those two bytes.
    const std::size_t length = message[offset + 1];
    if (length > 253)
        throw ProtocolError("a remote password longer than its place");
    return std::string(message.begin() + std::ptrdiff_t(offset + 2),
                       message.begin() + std::ptrdiff_t(offset + 2 + length));
}

int packetSize(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "512" gives 512; an empty field, trailing characters such as "512x", or a value too large
    // for int give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void readCapabilities(ByteReader& reader, LoginRecord& login) {
    if (reader.byte() != kCapabilityToken)
        throw ProtocolError("the login has no capability token");
    ByteReader token(reader.take(reader.u16()));
    // Each block is a type byte, a length byte and that many bytes. Types other than 1 and 2 are
    // skipped, and a repeated type replaces the earlier block.
    while (token.remaining() > 0) {
        const std::uint8_t type = token.byte();
        const auto bytes = token.take(token.byte());
        std::vector<std::uint8_t>& block =
            type == 1 ? login.requestCapabilities : login.responseCapabilities;
        if (type == 1 || type == 2)
            block.assign(bytes.begin(), bytes.end());
    }
}

} // namespace

LoginRecord parseLogin(std::span<const std::uint8_t> message) {
    if (message.size() < kCapabilityOffset)
        throw ProtocolError("a login record shorter than its fixed part");
    if (message[kVersionOffset] != 5 || message[kVersionOffset + 1] != 0)
        throw ProtocolError("a login for a protocol other than TDS 5.0");
    LoginRecord login;
    login.host = field(message, 0, kNameField);
    login.user = field(message, 31, kNameField);
    login.password = field(message, 62, kNameField);
    login.application = field(message, 140, kNameField);
    login.serverName = field(message, 171, kNameField);
    login.language = field(message, 480, kNameField);
    login.requestedPacketSize = packetSize(field(message, kPacketSizeOffset, kPacketSizeField));
    // The field holds 30 bytes of the password; the remote block holds it whole.
    if (std::string whole = remotePassword(message); !whole.empty())
        login.password = std::move(whole);
    ByteReader rest(message.subspan(kCapabilityOffset));
    // A record of exactly 568 bytes has no capability token, so both blocks stay empty.
    if (rest.remaining() > 0)
        readCapabilities(rest, login);
    return login;
}

} // namespace tds
