#pragma once

// Bytes as TDS 5.0 lays them out: a reader that refuses to run past the end
// of what the client sent, and a writer that appends. Integers are
// little-endian, as the login negotiates, unless the call says otherwise.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tds {

// Anything the client sent that does not follow the protocol: the session
// that received it ends, and nothing else does.
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest prefix of UTF-8 text that fits `limit` bytes without cutting a character.
std::string_view utf8Prefix(std::string_view text, std::size_t limit);

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t byte();
    std::uint16_t u16();
    std::uint32_t u32();
    std::span<const std::uint8_t> take(std::size_t count);
    std::string text(std::size_t count);
    void skip(std::size_t count) { take(count); }
    std::size_t remaining() const { return bytes_.size() - position_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

class ByteWriter {
public:
    void byte(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    void u64(std::uint64_t value);
    void append(std::string_view text);
    void append(std::span<const std::uint8_t> bytes);
    // Text behind a one-byte length, cut to 255 bytes.
    void shortText(std::string_view text);
    // Overwrites a u16 written earlier, at `offset`, once a token's length is known.
    void patchU16(std::size_t offset, std::uint16_t value);

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    void clear() { bytes_.clear(); }
    void dropFront(std::size_t count);
    void truncate(std::size_t size) { bytes_.resize(size); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace tds
