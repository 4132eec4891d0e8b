#pragma once

// What a client asks once logged in, read from one whole message: SQL text
// (a language token, or a bare-text message), a dynamic statement (prepare),
// a remote procedure call, or the logout.

#include <cstdint>
#include <span>
#include <string>

namespace tds {

struct ClientRequest {
    enum class Kind { Language, Dynamic, ProcedureCall, Logout, Other };
    Kind kind = Kind::Other;
    std::string text;           // the SQL, the procedure's name, or the dynamic statement
    bool hasParameters = false; // parameter tokens follow the request
    std::uint8_t token = 0;     // the first token, for Other
};

// `type` is the message's packet type. Throws ProtocolError for a token
// whose lengths do not fit the message.
ClientRequest parseRequest(std::uint8_t type, std::span<const std::uint8_t> message);

} // namespace tds
