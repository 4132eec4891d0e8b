#pragma once

// The login record a TDS 5.0 client sends first: fixed-width text fields each
// followed by its length, the protocol version, the packet size it asks for
// as text, and its capability token.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tds {

// Closes the login record with the client's capability blocks, and carries the
// server's answer to them in the login reply.
inline constexpr std::uint8_t kCapabilityToken = 0xE2;

struct LoginRecord {
    std::string host;
    std::string user;
    std::string password;
    std::string application;
    std::string serverName;
    std::string language;
    int requestedPacketSize = 0; // 0 when the field is not a number
    // The capability blocks as sent: type 1 (requests), type 2 (responses).
    std::vector<std::uint8_t> requestCapabilities;
    std::vector<std::uint8_t> responseCapabilities;
};

// Throws ProtocolError for a record too short, a length past its field, a
// version other than 5.0 or a capability token that does not add up.
LoginRecord parseLogin(std::span<const std::uint8_t> message);

} // namespace tds
