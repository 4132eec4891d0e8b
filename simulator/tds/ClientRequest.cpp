/*
 * Takes a query-text packet whole as SQL; for a normal packet it reads the first token and passes
 * the rest to that token's parser. Each parser reads only the text and the parameters flag. Any
 * parameter tokens after them are left unread. An unknown token becomes Other with the token kept.
 */
#include "simulator/tds/ClientRequest.h"

#include "simulator/tds/Packets.h"
#include "simulator/tds/WireBytes.h"

namespace tds {

namespace {

constexpr std::uint8_t kLanguage = 0x21;
constexpr std::uint8_t kLogout = 0x71;
constexpr std::uint8_t kDbRpc = 0xE6;
constexpr std::uint8_t kDynamic = 0xE7;
constexpr std::uint8_t kHasParameters = 0x01;

// The u32 length counts the status byte plus the text, so a length of 5 gives a 4-byte text. A
// length of 0 is refused because it would leave no status byte.
ClientRequest language(ByteReader& reader) {
    const std::uint32_t length = reader.u32();
    if (length == 0)
        throw ProtocolError("a language token without its status");
    ClientRequest request{ClientRequest::Kind::Language, {}, false, kLanguage};
    request.hasParameters = (reader.byte() & kHasParameters) != 0;
    request.text = reader.text(length - 1);
    return request;
}

ClientRequest dynamic(ByteReader& reader) {
    // The sub-reader is limited to the token's u16 length, so a short token cannot be read past.
    // If no u16 length is left, the text stays empty.
    ByteReader token(reader.take(reader.u16()));
    ClientRequest request{ClientRequest::Kind::Dynamic, {}, false, kDynamic};
    token.byte(); // operation
    request.hasParameters = (token.byte() & kHasParameters) != 0;
    token.skip(token.byte()); // the statement's id
    if (token.remaining() >= 2)
        request.text = token.text(token.u16());
    return request;
}

ClientRequest procedureCall(ByteReader& reader) {
    ByteReader token(reader.take(reader.u16()));
    ClientRequest request{ClientRequest::Kind::ProcedureCall, {}, false, kDbRpc};
    request.text = token.text(token.byte());
    // The name's length is one byte; bit 0x02 of the u16 options means parameters follow.
    request.hasParameters = (token.u16() & 0x02) != 0;
    return request;
}

} // namespace

ClientRequest parseRequest(std::uint8_t type, std::span<const std::uint8_t> message) {
    if (type == packet::kQueryText)
        return {ClientRequest::Kind::Language, std::string(message.begin(), message.end()), false,
                0};
    if (type != packet::kNormal)
        throw ProtocolError("a message of an unexpected packet type");
    ByteReader reader(message);
    const std::uint8_t token = reader.byte();
    switch (token) {
    case kLanguage:
        return language(reader);
    case kDynamic:
        return dynamic(reader);
    case kDbRpc:
        return procedureCall(reader);
    case kLogout:
        return {ClientRequest::Kind::Logout, {}, false, kLogout};
    default:
        return {ClientRequest::Kind::Other, {}, false, token};
    }
}

} // namespace tds
