#pragma once

// The TDS packet layer: an 8-byte header (type, status with the last-packet
// bit, big-endian total length, channel, number, window) in front of up to a
// packet size of data. A client message may span packets; a reply is cut
// into packets of the negotiated size.

#include "simulator/tds/WireBytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tds {

namespace packet {
inline constexpr std::uint8_t kQueryText = 0x01;
inline constexpr std::uint8_t kLogin = 0x02;
inline constexpr std::uint8_t kReply = 0x04;
inline constexpr std::uint8_t kAttention = 0x06;
inline constexpr std::uint8_t kNormal = 0x0F;
inline constexpr std::uint8_t kPrelogin = 0x12;
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::uint8_t kLastPacket = 0x01;
} // namespace packet

struct PacketHeader {
    std::uint8_t type = 0;
    bool last = false;
    std::size_t dataLength = 0;
};

// Throws ProtocolError for a length shorter than the header itself.
PacketHeader parseHeader(std::span<const std::uint8_t, packet::kHeaderSize> bytes);

// Gathers the packets of one client message, refusing one larger than its limit.
class MessageAssembler {
public:
    explicit MessageAssembler(std::size_t limit) : limit_(limit) {}

    // Adds one packet's data; true once the message is whole.
    bool add(const PacketHeader& header, std::span<const std::uint8_t> data);
    std::uint8_t type() const { return type_; }
    // The whole message; the assembler starts over.
    std::vector<std::uint8_t> take();

private:
    std::size_t limit_;
    std::uint8_t type_ = 0;
    std::vector<std::uint8_t> data_;
    bool started_ = false;
};

// Cuts the reply's tokens into packets and hands each to `send` as it fills.
class ReplyPackets {
public:
    using Send = std::function<void(std::span<const std::uint8_t>)>;
    ReplyPackets(std::size_t packetSize, Send send);

    // Where the tokens go; call sendFull() after writing, finish() at the reply's end.
    ByteWriter& tokens() { return tokens_; }
    void sendFull();
    // Sends what is left as the reply's last packet.
    void finish();
    void setPacketSize(std::size_t packetSize) { packetSize_ = packetSize; }

private:
    void sendPacket(std::size_t from, std::size_t dataLength, bool last);

    std::size_t packetSize_;
    Send send_;
    ByteWriter tokens_;
    std::vector<std::uint8_t> packet_;
    std::uint8_t number_ = 1;
};

} // namespace tds
