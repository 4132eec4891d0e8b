#pragma once

// The reply tokens other than rows: login acknowledgement, environment
// changes, capabilities, messages (EED), return status and the DONE family.

#include "simulator/SimServer.h"
#include "simulator/tds/WireBytes.h"

#include <cstdint>
#include <string_view>

namespace tds {

namespace done {
inline constexpr std::uint8_t kDone = 0xFD;
inline constexpr std::uint8_t kDoneProc = 0xFE;
inline constexpr std::uint8_t kDoneInProc = 0xFF;
inline constexpr std::uint16_t kMore = 0x01;
inline constexpr std::uint16_t kError = 0x02;
inline constexpr std::uint16_t kCount = 0x10;
inline constexpr std::uint16_t kAttention = 0x20;
} // namespace done

namespace env {
inline constexpr std::uint8_t kDatabase = 1;
inline constexpr std::uint8_t kLanguage = 2;
inline constexpr std::uint8_t kCharacterSet = 3;
inline constexpr std::uint8_t kPacketSize = 4;
} // namespace env

void writeEnvChange(ByteWriter& out, std::uint8_t type, std::string_view newValue,
                    std::string_view oldValue);
void writeLoginAck(ByteWriter& out, bool success, std::string_view product);
// The server's capabilities: what the client asked for that this server
// offers, and the client's own list of what it does not want back.
void writeCapabilities(ByteWriter& out, std::span<const std::uint8_t> clientRequests,
                       std::span<const std::uint8_t> clientResponses);
void writeMessage(ByteWriter& out, const sim::SimMessage& message, std::string_view serverName);
void writeReturnStatus(ByteWriter& out, int status);
// A negative count leaves the count-valid bit clear.
void writeDone(ByteWriter& out, std::uint8_t token, std::uint16_t status, std::int64_t count);

// The SQLSTATE a client reports with a server error; "ZZZZZ" when none applies.
std::string_view sqlState(const sim::SimMessage& message);

} // namespace tds
