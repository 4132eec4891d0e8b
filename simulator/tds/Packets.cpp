/*
 * On the way in, parseHeader reads type, last bit and data length, and MessageAssembler appends
 * packets until one has the last bit. On the way out, ReplyPackets collects tokens in one
 * ByteWriter; sendFull cuts full packets off its front, and finish sends the rest as the last
 * packet and starts numbering at 1 again.
 */
#include "simulator/tds/Packets.h"

#include <algorithm>
#include <utility>

namespace tds {

PacketHeader parseHeader(std::span<const std::uint8_t, packet::kHeaderSize> bytes) {
    // The length is big-endian and includes the header; for example, bytes 0x02 0x00 mean 512 in
    // all, so 504 data bytes.
    const std::size_t length = std::size_t(bytes[2]) << 8 | bytes[3];
    if (length < packet::kHeaderSize)
        throw ProtocolError("a packet shorter than its header");
    return {bytes[0], (bytes[1] & packet::kLastPacket) != 0, length - packet::kHeaderSize};
}

bool MessageAssembler::add(const PacketHeader& header, std::span<const std::uint8_t> data) {
    if (!started_) {
        type_ = header.type;
        started_ = true;
    } else if (header.type != type_) {
        throw ProtocolError("a packet of another type in the middle of a message");
    }
    // Comparing against the room left, rather than adding the sizes, cannot overflow, so data_
    // never grows past limit_.
    if (data.size() > limit_ - data_.size())
        throw ProtocolError("a message longer than the server accepts");
    data_.insert(data_.end(), data.begin(), data.end());
    return header.last;
}

std::vector<std::uint8_t> MessageAssembler::take() {
    started_ = false;
    return std::exchange(data_, {});
}

ReplyPackets::ReplyPackets(std::size_t packetSize, Send send)
    : packetSize_(packetSize), send_(std::move(send)) {}

void ReplyPackets::sendPacket(std::size_t from, std::size_t dataLength, bool last) {
    const std::size_t length = dataLength + packet::kHeaderSize;
    packet_.assign({packet::kReply, std::uint8_t(last ? packet::kLastPacket : 0),
                    std::uint8_t(length >> 8), std::uint8_t(length), 0, 0, number_++, 0});
    const auto start = tokens_.bytes().begin() + std::ptrdiff_t(from);
    packet_.insert(packet_.end(), start, start + std::ptrdiff_t(dataLength));
    send_(packet_);
}

void ReplyPackets::sendFull() {
    const std::size_t dataSize = packetSize_ - packet::kHeaderSize;
    std::size_t sent = 0;
    // A full packet stays behind until more follows, so the last one is never empty.
    for (; tokens_.size() - sent > dataSize; sent += dataSize)
        sendPacket(sent, dataSize, false);
    tokens_.dropFront(sent);
}

void ReplyPackets::finish() {
    sendFull();
    sendPacket(0, tokens_.size(), true);
    tokens_.clear();
    number_ = 1;
}

} // namespace tds
