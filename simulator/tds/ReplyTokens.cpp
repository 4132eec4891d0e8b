#include "simulator/tds/ReplyTokens.h"

#include "simulator/tds/LoginRecord.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tds {

namespace {

constexpr std::uint8_t kEnvChange = 0xE3;
constexpr std::uint8_t kLoginAck = 0xAD;
constexpr std::uint8_t kEed = 0xE5;
constexpr std::uint8_t kReturnStatus = 0x79;
constexpr std::uint8_t kLoginSucceeded = 5;
constexpr std::uint8_t kLoginFailed = 6;
constexpr std::size_t kCapabilityBytes = 14;

// Request capabilities this server honours, by bit number: language, RPC
// (answered with an error), multiple statements, messages, parameters, the
// data types it sends (int1/2/4/8, bit, char, varchar, binary, varbinary,
// float, numeric, long char and binary, the nullable int, float and datetime
// forms), dynamic statements (answered with the prepare refusal), and a
// packet size chosen by the server.
constexpr std::array<int, 27> kOffered = {1,  2,  4,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                          20, 23, 24, 28, 29, 30, 31, 40, 47, 49, 50, 51, 79};

std::array<std::uint8_t, kCapabilityBytes> offeredMask() {
    std::array<std::uint8_t, kCapabilityBytes> mask{};
    for (const int bit : kOffered)
        mask[kCapabilityBytes - 1 - std::size_t(bit / 8)] |= std::uint8_t(1 << (bit % 8));
    return mask;
}

// A block of exactly kCapabilityBytes, right-aligned as the client keeps it.
std::array<std::uint8_t, kCapabilityBytes> block(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, kCapabilityBytes> out{};
    const std::size_t count = std::min(bytes.size(), kCapabilityBytes);
    std::copy(bytes.end() - std::ptrdiff_t(count), bytes.end(), out.end() - std::ptrdiff_t(count));
    return out;
}

// Starts a token with a u16 length; returns where the length goes.
std::size_t startToken(ByteWriter& out, std::uint8_t token) {
    out.byte(token);
    out.u16(0);
    return out.size() - 2;
}

void endToken(ByteWriter& out, std::size_t lengthAt) {
    out.patchU16(lengthAt, std::uint16_t(out.size() - lengthAt - 2));
}

} // namespace

void writeEnvChange(ByteWriter& out, std::uint8_t type, std::string_view newValue,
                    std::string_view oldValue) {
    const std::size_t at = startToken(out, kEnvChange);
    out.byte(type);
    out.shortText(newValue);
    out.shortText(oldValue);
    endToken(out, at);
}

void writeLoginAck(ByteWriter& out, bool success, std::string_view product) {
    const std::size_t at = startToken(out, kLoginAck);
    out.byte(success ? kLoginSucceeded : kLoginFailed);
    for (const std::uint8_t b : {5, 0, 0, 0})
        out.byte(b);
    out.shortText(product);
    // The product version; the top bit clear says Sybase, 16 makes the client
    // read every capability block.
    for (const std::uint8_t b : {16, 0, 0, 0})
        out.byte(b);
    endToken(out, at);
}

void writeCapabilities(ByteWriter& out, std::span<const std::uint8_t> clientRequests,
                       std::span<const std::uint8_t> clientResponses) {
    const std::size_t at = startToken(out, kCapabilityToken);
    std::array<std::uint8_t, kCapabilityBytes> requests = block(clientRequests);
    const std::array<std::uint8_t, kCapabilityBytes> offered = offeredMask();
    for (std::size_t i = 0; i < kCapabilityBytes; ++i)
        requests[i] &= offered[i];
    out.byte(1);
    out.byte(kCapabilityBytes);
    out.append(requests);
    out.byte(2);
    out.byte(kCapabilityBytes);
    out.append(block(clientResponses));
    endToken(out, at);
}

void writeMessage(ByteWriter& out, const sim::SimMessage& message, std::string_view serverName) {
    const std::size_t at = startToken(out, kEed);
    out.u32(std::uint32_t(message.number));
    out.byte(std::uint8_t(std::clamp(message.state, 0, 255)));
    out.byte(std::uint8_t(std::clamp(message.severity, 0, 255)));
    out.shortText(sqlState(message));
    out.byte(0); // no extended data follows
    out.u16(0);  // transaction state
    // The u16 length of the whole token bounds the text.
    const std::string_view text = utf8Prefix(message.text, 60000);
    out.u16(std::uint16_t(text.size()));
    out.append(text);
    out.shortText(serverName);
    out.shortText("");
    out.u16(std::uint16_t(std::clamp(message.line, 0, 65535)));
    endToken(out, at);
}

void writeReturnStatus(ByteWriter& out, int status) {
    out.byte(kReturnStatus);
    out.u32(std::uint32_t(status));
}

void writeDone(ByteWriter& out, std::uint8_t token, std::uint16_t status, std::int64_t count) {
    out.byte(token);
    out.u16(std::uint16_t(count >= 0 ? status | done::kCount : status));
    out.u16(0);
    out.u32(std::uint32_t(
        std::clamp<std::int64_t>(count, 0, std::numeric_limits<std::int32_t>::max())));
}

std::string_view sqlState(const sim::SimMessage& message) {
    if (message.severity <= 10)
        return "ZZZZZ";
    switch (message.number) {
    case 102:
    case 156:
    case 170:
    case 2812:
        return "42000";
    case 207:
        return "42S22";
    case 208:
        return "42S02";
    case 247:
        return "22003";
    case 2601:
        return "23000";
    case 4002:
        return "28000";
    default:
        return "ZZZZZ";
    }
}

} // namespace tds
