/*
 * Serves one client connection with the TDS 5.0 exchange. serve reads a login, opens a
 * sim::SimSession with the client's user and password, and answers with environment changes, a
 * login acknowledgement, capabilities and a DONE. It then answers each request until logout, a
 * lost connection or a protocol error. Replies are written as tokens into reply_, which sends
 * packets through sendPacket; it uses the login packet size until the login reply is finished and
 * the negotiated size afterwards. Parameterless language requests run as batches, while dynamic
 * statements, procedure calls and other requests are refused with a message and an error DONE.
 */
#include "simulator/tds/TdsSession.h"

#include "simulator/tds/BatchReply.h"
#include "simulator/tds/ClientRequest.h"
#include "simulator/tds/ReplyTokens.h"

#include <algorithm>
#include <array>

namespace tds {

namespace {

constexpr std::size_t kLoginPacketSize = 512;
constexpr int kDefaultPacketSize = 2048;
constexpr int kLargestPacketSize = 16384;
constexpr std::string_view kProduct = "sql server";

// The server's default unless the client asks for more, up to the server's largest.
int negotiatedPacketSize(int requested) {
    // Examples: a request for 512 gives 2048, a request for 4096 gives 4096, a request for 65536
    // gives 16384, and a negative request gives 2048.
    return std::clamp(requested, kDefaultPacketSize, kLargestPacketSize);
}

sim::SimMessage serverMessage(int number, int severity, std::string text) {
    return {number, severity, 1, 1, std::move(text)};
}

} // namespace

TdsSession::TdsSession(Connection& connection, std::string dataSource, SessionLimits limits)
    : connection_(connection), dataSource_(std::move(dataSource)), limits_(limits),
      reply_(kLoginPacketSize,
             [this](std::span<const std::uint8_t> packet) { sendPacket(packet); }) {}

void TdsSession::sendPacket(std::span<const std::uint8_t> packet) {
    connection_.write(packet, limits_.stall);
}

// Only the first header of a message between requests may wait without limit; the login,
// continuation headers and all packet data are bounded by limits_.stall. Nothing is returned only
// when the first header's read reports false.
std::optional<TdsSession::Message> TdsSession::readMessage(bool waitForEver) {
    MessageAssembler assembler(limits_.messageBytes);
    std::vector<std::uint8_t> data;
    bool first = true;
    for (;;) {
        std::array<std::uint8_t, packet::kHeaderSize> header{};
        const auto timeout = first && waitForEver ? std::nullopt : std::optional(limits_.stall);
        if (!connection_.read(header, timeout, first))
            return std::nullopt;
        first = false;
        const PacketHeader parsed = parseHeader(header);
        // One buffer is reused across packets, resized to each header's data length before the
        // read.
        data.resize(parsed.dataLength);
        connection_.read(data, limits_.stall);
        if (assembler.add(parsed, data))
            return Message{assembler.type(), assembler.take()};
    }
}

void TdsSession::serve() {
    try {
        // A refused or absent login ends the session without serving any requests.
        if (!logIn())
            return;
        while (std::optional<Message> message = readMessage(true))
            if (!answer(*message))
                return;
    } catch (const ProtocolError&) {
        // The connection closes with the session; other sessions go on.
    } catch (const ConnectionLost&) {
    }
}

bool TdsSession::logIn() {
    const std::optional<Message> message = readMessage(false);
    if (!message)
        return false;
    // A non-login first message throws ProtocolError, which serve catches and which ends the
    // session.
    if (message->type != packet::kLogin)
        throw ProtocolError("the first message is not a login");
    const LoginRecord login = parseLogin(message->data);
    // A SimError's own message goes to the client; any other failure becomes message 4002 at
    // severity 14.
    try {
        session_ = sim::SimSession::open(dataSource_, login.user, login.password);
    } catch (const sim::SimError& refused) {
        sendLoginFailure(refused.message());
        return false;
    } catch (const std::exception&) {
        sendLoginFailure(serverMessage(4002, 14, "Login failed."));
        return false;
    }
    serverName_ = session_->serverName();
    const int packetSize = negotiatedPacketSize(login.requestedPacketSize);
    ByteWriter& out = reply_.tokens();
    writeEnvChange(out, env::kDatabase, "master", "");
    writeEnvChange(out, env::kLanguage, "us_english", "");
    writeEnvChange(out, env::kCharacterSet, "utf8", "");
    // The old value reports the size the client asked for, with a negative request shown as 0.
    writeEnvChange(out, env::kPacketSize, std::to_string(packetSize),
                   std::to_string(std::max(login.requestedPacketSize, 0)));
    writeLoginAck(out, true, kProduct);
    writeCapabilities(out, login.requestCapabilities, login.responseCapabilities);
    // A count of -1 leaves the count-valid bit clear.
    writeDone(out, done::kDone, 0, -1);
    reply_.finish();
    // The size changes only after finish, so the login reply itself goes out in login-size
    // packets.
    reply_.setPacketSize(std::size_t(packetSize));
    return true;
}

void TdsSession::sendLoginFailure(const sim::SimMessage& message) {
    ByteWriter& out = reply_.tokens();
    // No server name is given, because no session has been opened to provide one.
    writeMessage(out, message, "");
    writeLoginAck(out, false, kProduct);
    writeDone(out, done::kDone, 0, -1);
    reply_.finish();
}

bool TdsSession::answer(const Message& message) {
    // An attention that arrives between requests still gets a DONE with the attention bit.
    if (message.type == packet::kAttention) {
        // A cancel that crossed the end of its batch: acknowledge it all the same.
        sendDone(done::kAttention);
        return true;
    }
    const ClientRequest request = parseRequest(message.type, message.data);
    switch (request.kind) {
    case ClientRequest::Kind::Logout:
        // Logout gets a DONE with status 0, and returning false ends serve's loop.
        sendDone(0);
        return false;
    case ClientRequest::Kind::Language:
        if (request.hasParameters)
            refuse(serverMessage(7332, 16,
                                 "Parameters of a language request are not supported "
                                 "by this server."));
        else
            runBatch(request.text);
        return true;
    case ClientRequest::Kind::Dynamic:
        // The client then sends its statements as text, with the values in them.
        refuse(serverMessage(2782, 16,
                             "An error occurred while preparing a dynamic statement: "
                             "this server runs statements as text only."));
        return true;
    case ClientRequest::Kind::ProcedureCall:
        refuse(serverMessage(2812, 16,
                             "Stored procedure '" + request.text +
                                 "' not found. Remote procedure calls are not "
                                 "supported by this server."));
        return true;
    case ClientRequest::Kind::Other:
        break;
    }
    refuse(serverMessage(7335, 16,
                         "This server does not support the request (token " +
                             std::to_string(request.token) + ")."));
    return true;
}

// Each refusal is a message followed by a DONE with the error bit, which finishes the reply.
void TdsSession::refuse(const sim::SimMessage& message) {
    writeMessage(reply_.tokens(), message, serverName_);
    sendDone(done::kError);
}

void TdsSession::sendDone(std::uint16_t status) {
    writeDone(reply_.tokens(), done::kDone, status, -1);
    reply_.finish();
}

// This reads only when data is already waiting, so a batch is not held up. Anything other than an
// empty attention packet during a reply throws ProtocolError, which ends the session.
bool TdsSession::attentionArrived() {
    if (!connection_.readable())
        return false;
    std::array<std::uint8_t, packet::kHeaderSize> header{};
    connection_.read(header, limits_.stall);
    const PacketHeader parsed = parseHeader(header);
    if (parsed.type != packet::kAttention || parsed.dataLength > 0)
        throw ProtocolError("a message while the reply was going out");
    return true;
}

void TdsSession::runBatch(const std::string& text) {
    // The batch writes through reply_ and is given attentionArrived to check for a cancel; finish
    // closes the reply with the batch's end.
    BatchReply reply(reply_, *session_, [this] { return attentionArrived(); });
    const sim::SimBatchEnd end = session_->run(text, reply);
    reply.finish(end);
}

} // namespace tds
