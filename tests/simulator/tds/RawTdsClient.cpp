/*
 * Builds raw TDS 5.0 byte sequences, carries them over a loopback TCP socket, and turns a reply's
 * token stream into a Reply. sendMessage cuts a message into packets with an 8-byte header through
 * sendPacket and sendRaw. readReply joins packet data through readPacket and readExactly until a
 * packet has its last bit set. parseReply walks the joined bytes with a Cursor and keeps the
 * latest column format, so each row token decodes against it. logIn comes before query because it
 * adopts the packet size the server returns, and query sends with that size.
 */
#include "tests/simulator/tds/RawTdsClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tdstest {

namespace {

// Writes a fixed-width text field with its length byte just after the field. For example,
// putField(record, 31, 30, "sa") fills bytes 31 and 32 and sets record[61] to 2, so the next field
// starts at 62. Text longer than width is cut to width.
void putField(Bytes& record, std::size_t offset, std::size_t width, const std::string& text) {
    const std::size_t length = std::min(text.size(), width);
    std::copy_n(text.begin(), length, record.begin() + std::ptrdiff_t(offset));
    record[offset + width] = std::uint8_t(length);
}

// Reads the reply left to right over a borrowed buffer, so the Bytes must outlive it. Every read
// checks the remaining size first and throws rather than reading past the end.
class Cursor {
public:
    explicit Cursor(const Bytes& bytes) : bytes_(bytes) {}
    bool atEnd() const { return at_ >= bytes_.size(); }
    std::uint8_t byte() {
        need(1);
        return bytes_[at_++];
    }
    // Little-endian: with size 2, the bytes 0x34 0x12 give 0x1234.
    std::uint32_t number(int size) {
        need(std::size_t(size));
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= std::uint32_t(bytes_[at_++]) << (8 * i);
        return value;
    }
    std::uint64_t number64() {
        const std::uint64_t low = number(4);
        // The low four bytes come first, so the two halves are read in order before being
        // combined.
        return low | std::uint64_t(number(4)) << 32;
    }
    std::string text(std::size_t count) {
        need(count);
        std::string out(bytes_.begin() + std::ptrdiff_t(at_),
                        bytes_.begin() + std::ptrdiff_t(at_ + count));
        at_ += count;
        return out;
    }
    // Reads and discards, so skipping past the end throws just as a read would.
    void skip(std::size_t count) { text(count); }

private:
    void need(std::size_t count) const {
        if (at_ + count > bytes_.size())
            throw std::runtime_error("the reply ends in the middle of a token");
    }
    const Bytes& bytes_;
    std::size_t at_ = 0;
};

// The type byte from the format token decides how valueText decodes each value in a row.
struct Column {
    std::uint8_t type;
    std::uint32_t maxLength;
};

// Each branch consumes exactly one value's bytes, so a wrong branch would desynchronise every
// token after it. A zero length or a zero flag byte gives "NULL".
std::string valueText(Cursor& in, const Column& column) {
    switch (column.type) {
    case 0x26: {
        // A length of 4 reads an int32, and any other nonzero length reads eight bytes as an
        // int64.
        const int length = in.byte();
        if (length == 0)
            return "NULL";
        if (length == 4)
            return std::to_string(std::int32_t(in.number(4)));
        return std::to_string(std::int64_t(in.number64()));
    }
    case 0x6D: {
        if (in.byte() == 0)
            return "NULL";
        const std::uint64_t bits = in.number64();
        double value = 0;
        // The eight bytes are reinterpreted as an IEEE double instead of being converted as an
        // integer.
        std::memcpy(&value, &bits, sizeof value);
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    case 0x6F: {
        if (in.byte() == 0)
            return "NULL";
        const std::int32_t days = std::int32_t(in.number(4));
        const std::uint32_t ticks = in.number(4);
        // For example, 3 days and 100 ticks give "3d100t".
        return std::to_string(days) + "d" + std::to_string(ticks) + "t";
    }
    case 0x6C: {
        // Sign, then the magnitude's bytes in hex as they travel.
        const int length = in.byte();
        // The length counts the sign byte, so the loop prints length - 1 magnitude bytes. For
        // example, length 3, sign 0, then 0x01 0x2c gives "+012c".
        if (length == 0)
            return "NULL";
        std::string text = in.byte() ? "-" : "+";
        for (int i = 1; i < length; ++i) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", in.byte());
            text += hex;
        }
        return text;
    }
    case 0xAF:
    case 0xE1: {
        // These two types carry a four-byte length, where the default branch has a one-byte
        // length.
        const std::uint32_t length = in.number(4);
        return length == 0 ? "NULL" : in.text(length);
    }
    default: {
        const std::uint8_t length = in.byte();
        return length == 0 ? "NULL" : in.text(length);
    }
    }
}

} // namespace

Bytes loginRecord(const std::string& user, const std::string& password,
                  const std::string& packetSize) {
    // Fixed offsets: each 30-byte field is followed by its length byte. The password is written
    // twice, once in its field and again from offset 204 with its length at 203, capped at 253.
    Bytes record(568, 0);
    putField(record, 0, 30, "testhost");
    putField(record, 31, 30, user);
    putField(record, 62, 30, password);
    putField(record, 93, 30, "4242");
    const std::uint8_t flags[] = {3, 1, 6, 10, 9, 1};
    std::copy(std::begin(flags), std::end(flags), record.begin() + 124);
    putField(record, 140, 30, "rawclient");
    putField(record, 171, 30, "sim");
    record[203] = std::uint8_t(std::min<std::size_t>(password.size(), 253));
    std::copy_n(password.begin(), record[203], record.begin() + 204);
    record[458] = 5;
    putField(record, 462, 10, "rawclient");
    putField(record, 480, 30, "us_english");
    record[556] = 1;
    putField(record, 557, 6, packetSize);
    // The capability token: 14 request bytes (all asked) and 14 response bytes (none refused).
    record.push_back(0xE2);
    // 32 counts the bytes after it: 1 + 1 + 14 for the request part and 1 + 1 + 14 for the
    // response part.
    record.push_back(32);
    record.push_back(0);
    record.push_back(1);
    record.push_back(14);
    record.insert(record.end(), 14, 0xFF);
    record.push_back(2);
    record.push_back(14);
    record.insert(record.end(), 14, 0);
    return record;
}

Bytes languageToken(const std::string& sql) {
    Bytes token{0x21};
    // The length also counts the zero byte pushed after the length field. For example, "select 1"
    // gives 9, sent as 9, 0, 0, 0.
    const std::uint32_t length = std::uint32_t(sql.size() + 1);
    for (int i = 0; i < 4; ++i)
        token.push_back(std::uint8_t(length >> (8 * i)));
    token.push_back(0);
    token.insert(token.end(), sql.begin(), sql.end());
    return token;
}

// Unknown tokens throw, so any unexpected byte stops parsing instead of being read as the wrong
// structure.
Reply parseReply(const Bytes& tokens) {
    Reply reply;
    Cursor in(tokens);
    std::vector<Column> format;
    while (!in.atEnd()) {
        const std::uint8_t token = in.byte();
        switch (token) {
        case 0xE3: {
            // The length covers the type byte, the value's length byte, the value and the rest,
            // which is skipped. A type of 4 sets the packet size, and a type of 1 adds a database
            // name.
            const std::uint16_t length = std::uint16_t(in.number(2));
            const std::uint8_t type = in.byte();
            const std::string value = in.text(in.byte());
            in.skip(length - 2 - value.size());
            if (type == 4)
                reply.packetSize = std::stoi(value);
            if (type == 1)
                reply.databases.push_back(value);
            break;
        }
        case 0xAD: {
            const std::uint16_t length = std::uint16_t(in.number(2));
            const std::uint8_t status = in.byte();
            in.skip(length - 1);
            (status == 5 ? reply.loginAccepted : reply.loginRefused) = true;
            break;
        }
        case 0xE2:
        case 0xEE: {
            const std::uint16_t length = std::uint16_t(in.number(2));
            if (token == 0xE2) {
                // This token is skipped whole by its length. Only 0xEE defines columns.
                in.skip(length);
                break;
            }
            // A new format replaces the old one, so later rows decode against the latest result's
            // columns.
            format.clear();
            std::vector<std::string> names;
            const std::uint16_t count = std::uint16_t(in.number(2));
            for (int c = 0; c < count; ++c) {
                names.push_back(in.text(in.byte()));
                in.byte();
                in.number(4);
                Column column{in.byte(), 0};
                column.maxLength =
                    column.type == 0xAF || column.type == 0xE1 ? in.number(4) : in.byte();
                if (column.type == 0x6C)
                    in.skip(2); // precision and scale
                in.byte();
                format.push_back(column);
            }
            reply.columns.push_back(names);
            break;
        }
        case 0xD1: {
            std::vector<std::string> row;
            // A row that arrives before any format token gives an empty row.
            for (const Column& column : format)
                row.push_back(valueText(in, column));
            reply.rows.push_back(row);
            break;
        }
        case 0xE5: {
            in.number(2);
            reply.messageNumbers.push_back(int(in.number(4)));
            in.byte();
            in.byte();
            reply.sqlStates.push_back(in.text(in.byte()));
            in.byte();
            in.number(2);
            // The message text has a two-byte length, unlike the one-byte lengths of the fields
            // around it.
            reply.messages.push_back(in.text(in.number(2)));
            in.skip(in.byte());
            in.skip(in.byte());
            in.number(2);
            break;
        }
        case 0x79:
            in.number(4);
            break;
        case 0xFD:
        case 0xFE:
        case 0xFF:
            // Each done token adds one status and one count, in the order the tokens arrive.
            reply.doneStatuses.push_back(std::uint16_t(in.number(2)));
            in.number(2);
            reply.doneCounts.push_back(std::int32_t(in.number(4)));
            break;
        default:
            throw std::runtime_error("unknown token " + std::to_string(token));
        }
    }
    return reply;
}

RawTdsClient::RawTdsClient(int port) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Only the loopback address is tried, on the port the caller gives.
    if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to the listener");
}

RawTdsClient::~RawTdsClient() {
    close();
}

// Setting -1 makes a second call, such as the destructor after an explicit close, do nothing.
void RawTdsClient::close() {
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
}

void RawTdsClient::sendRaw(const Bytes& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the buffer, so the loop resends the rest. MSG_NOSIGNAL turns
        // a closed peer into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            throw std::runtime_error("the listener closed the connection");
        sent += std::size_t(n);
    }
}

void RawTdsClient::sendPacket(std::uint8_t type, const Bytes& data, bool last,
                              std::optional<std::uint16_t> length) {
    // An explicit length lets a test send a header that disagrees with the data. The sum is cut to
    // 16 bits.
    const std::uint16_t total = length.value_or(std::uint16_t(data.size() + 8));
    // The header is the type, a last flag of 1 or 0, the total length big-endian, then four zero
    // bytes.
    Bytes packet{
        type, std::uint8_t(last ? 1 : 0), std::uint8_t(total >> 8), std::uint8_t(total), 0, 0, 0,
        0};
    packet.insert(packet.end(), data.begin(), data.end());
    sendRaw(packet);
}

void RawTdsClient::sendMessage(std::uint8_t type, const Bytes& data, std::size_t packetSize) {
    // Requires packetSize > 8. Sending 1000 bytes at 512 gives packets of 504 and 496 bytes, and
    // only the second is marked last. Because of do-while, an empty message still goes out as one
    // last packet.
    const std::size_t room = packetSize - 8;
    std::size_t at = 0;
    do {
        const std::size_t part = std::min(room, data.size() - at);
        sendPacket(
            type,
            Bytes(data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(at + part)),
            at + part == data.size());
        at += part;
    } while (at < data.size());
}

void RawTdsClient::readExactly(std::uint8_t* bytes, std::size_t count,
                               std::chrono::milliseconds timeout) {
    std::size_t got = 0;
    while (got < count) {
        pollfd entry{socket_, POLLIN, 0};
        // The timeout applies to each wait for data, not to the whole read.
        if (::poll(&entry, 1, int(timeout.count())) <= 0)
            throw std::runtime_error("no reply in time");
        const ssize_t n = ::recv(socket_, bytes + got, count - got, 0);
        if (n <= 0)
            throw std::runtime_error("the listener closed the connection");
        got += std::size_t(n);
    }
}

Bytes RawTdsClient::readPacket(std::chrono::milliseconds timeout, bool* last) {
    std::uint8_t header[8];
    readExactly(header, 8, timeout);
    // Big-endian: header bytes 2 and 3 of 0x02 0x00 give 512, so 504 data bytes follow.
    const std::size_t length = std::size_t(header[2]) << 8 | header[3];
    if (length < 8)
        throw std::runtime_error("a reply packet shorter than its header");
    Bytes data(length - 8);
    readExactly(data.data(), data.size(), timeout);
    if (last)
        *last = (header[1] & 1) != 0;
    return data;
}

Bytes RawTdsClient::readReply(std::chrono::milliseconds timeout) {
    Bytes reply;
    bool last = false;
    while (!last) {
        const Bytes data = readPacket(timeout, &last);
        reply.insert(reply.end(), data.begin(), data.end());
    }
    return reply;
}

bool RawTdsClient::closedByServer(std::chrono::milliseconds timeout) {
    // A fixed deadline bounds the total wait even while data keeps arriving, because each poll
    // gets only the time left.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::uint8_t scratch[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{socket_, POLLIN, 0};
        if (::poll(&entry, 1, int(left.count())) <= 0)
            return false;
        const ssize_t n = ::recv(socket_, scratch, sizeof scratch, 0);
        // A return of zero, the peer's close, or an error counts as closed. Data received before
        // that is thrown away.
        if (n <= 0)
            return true;
    }
}

Reply RawTdsClient::logIn(const std::string& user, const std::string& password) {
    // The login goes out in 512-byte packets because packetSize_ is only updated from the reply.
    sendMessage(0x02, loginRecord(user, password));
    Reply reply = parseReply(readReply());
    if (reply.packetSize)
        packetSize_ = std::size_t(*reply.packetSize);
    return reply;
}

Reply RawTdsClient::query(const std::string& sql) {
    sendMessage(0x0F, languageToken(sql), packetSize_);
    return parseReply(readReply());
}

} // namespace tdstest
