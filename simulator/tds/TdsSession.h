#pragma once

// One client connection to the simulated server over TDS 5.0: the login
// checked against the server's logins, then request after request until the
// logout or the end of the connection. Anything the client sends against the
// protocol ends this session and no other.

#include "simulator/SimServer.h"
#include "simulator/tds/Connection.h"
#include "simulator/tds/LoginRecord.h"
#include "simulator/tds/Packets.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tds {

struct SessionLimits {
    // The longest wait for the rest of a message once it has begun, for the
    // login to arrive, and for a client to take a packet of the reply.
    std::chrono::milliseconds stall{30000};
    // The largest message (a batch's text and its tokens) a client may send.
    std::size_t messageBytes = 4 << 20;
};

class TdsSession {
public:
    TdsSession(Connection& connection, std::string dataSource, SessionLimits limits);

    // Serves the client until it logs out or goes; throws nothing.
    void serve();

private:
    struct Message {
        std::uint8_t type;
        std::vector<std::uint8_t> data;
    };
    // The next whole message; none when the client closed between messages.
    std::optional<Message> readMessage(bool waitForEver);
    bool logIn();
    void sendLoginFailure(const sim::SimMessage& message);
    // False once the client has logged out.
    bool answer(const Message& message);
    void runBatch(const std::string& text);
    void refuse(const sim::SimMessage& message);
    void sendDone(std::uint16_t status);
    // Whether the client has sent an attention; anything else it sends now
    // breaks the protocol.
    bool attentionArrived();
    void sendPacket(std::span<const std::uint8_t> packet);

    Connection& connection_;
    std::string dataSource_;
    SessionLimits limits_;
    ReplyPackets reply_;
    std::unique_ptr<sim::SimSession> session_;
    std::string serverName_;
};

} // namespace tds
