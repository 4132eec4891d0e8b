/*
 * Reads and writes the little-endian integers and byte strings of TDS 5.0 messages. ByteReader
 * hands out consecutive slices of one fixed span and throws ProtocolError rather than read past
 * its end, so a short message fails on the field being read. ByteWriter appends to a growing
 * vector, and patchU16 lets a caller reserve a length and fill it in once the body after it is
 * written.
 */
#include "simulator/tds/WireBytes.h"

namespace tds {

// Backs the cut up from `limit` while the byte there is a UTF-8 continuation byte (10xxxxxx), so
// the cut lands on the start of a character. Example: "aé" is 61 C3 A9; with limit 2, text[2] is
// A9, a continuation byte, so end drops to 1 and the result is "a".
std::string_view utf8Prefix(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// The count is checked before the position moves, so a failed read leaves the position where it
// was; the returned span points into the caller's bytes and is valid only while they are.
std::span<const std::uint8_t> ByteReader::take(std::size_t count) {
    if (count > remaining())
        throw ProtocolError("the message ends in the middle of a field");
    const std::span<const std::uint8_t> part = bytes_.subspan(position_, count);
    position_ += count;
    return part;
}

std::uint8_t ByteReader::byte() {
    return take(1)[0];
}

// Low byte first: the bytes 34 12 give 0x1234.
std::uint16_t ByteReader::u16() {
    const auto b = take(2);
    return std::uint16_t(b[0] | b[1] << 8);
}

std::uint32_t ByteReader::u32() {
    const auto b = take(4);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

std::string ByteReader::text(std::size_t count) {
    const auto b = take(count);
    return std::string(b.begin(), b.end());
}

void ByteWriter::u16(std::uint16_t value) {
    byte(std::uint8_t(value));
    byte(std::uint8_t(value >> 8));
}

void ByteWriter::u32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        byte(std::uint8_t(value >> shift));
}

void ByteWriter::u64(std::uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8)
        byte(std::uint8_t(value >> shift));
}

void ByteWriter::append(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::append(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

// The cut is at most 255 bytes and never splits a character, so the length always fits its one
// length byte.
void ByteWriter::shortText(std::string_view text) {
    const std::string_view cut = utf8Prefix(text, 255);
    byte(std::uint8_t(cut.size()));
    append(cut);
}

// at() throws std::out_of_range when the two bytes do not lie inside what was already written; it
// never grows the buffer.
void ByteWriter::patchU16(std::size_t offset, std::uint16_t value) {
    bytes_.at(offset) = std::uint8_t(value);
    bytes_.at(offset + 1) = std::uint8_t(value >> 8);
}

// The bytes after the first `count` shift to the front of the vector.
void ByteWriter::dropFront(std::size_t count) {
    bytes_.erase(bytes_.begin(), bytes_.begin() + std::ptrdiff_t(count));
}

} // namespace tds
