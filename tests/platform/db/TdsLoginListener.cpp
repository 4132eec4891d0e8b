/*
 * Runs a background thread that accepts connections on a loopback port, reads each client's login
 * packets, parses the joined payload into a user and password, records the result under a mutex
 * and hangs up. The constructor opens the socket before starting serve. The destructor raises
 * stopping_, joins the thread, which notices within one kWaitMs poll, and only then closes the
 * socket. Any short read, wrong packet type, bad length or parse failure becomes an empty Login,
 * which is still recorded. logins() hands back a copy, so callers never hold the lock.
 */
#include "tests/platform/db/TdsLoginListener.h"

#include "simulator/tds/LoginRecord.h"
#include "tests/support/Loopback.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace dbtest {

namespace {

// Header layout as read below: byte 0 is the packet type, byte 1 holds status flags, and bytes 2
// and 3 hold the big-endian total length including these 8 bytes.
constexpr std::size_t kHeaderSize = 8;
constexpr unsigned char kLoginPacket = 0x02;
constexpr unsigned char kLastPacket = 0x01;
// How often serve rechecks stopping_, which bounds how long the destructor waits in join.
constexpr int kWaitMs = 100;
constexpr int kPatienceMs = 3000;

// Reads exactly `size` bytes, waiting at most kPatienceMs for each piece.
bool readExactly(int socket, unsigned char* into, std::size_t size) {
    for (std::size_t got = 0; got < size;) {
        pollfd ready{socket, POLLIN, 0};
        // A timeout and a poll error both give false.
        if (poll(&ready, 1, kPatienceMs) <= 0)
            return false;
        const ssize_t n = ::read(socket, into + got, size - got);
        // Zero means the peer closed before sending everything that was asked for.
        if (n <= 0)
            return false;
        got += std::size_t(n);
    }
    return true;
}

} // namespace

TdsLoginListener::TdsLoginListener() {
    const LoopbackSocket listening = loopbackSocket(true);
    socket_ = listening.socket;
    port_ = listening.port;
    thread_ = std::thread(&TdsLoginListener::serve, this);
}

TdsLoginListener::~TdsLoginListener() {
    // Stopping and joining come before close, so serve never polls a descriptor that has already
    // been closed.
    stopping_ = true;
    thread_.join();
    ::close(socket_);
}

std::vector<TdsLoginListener::Login> TdsLoginListener::logins() const {
    const std::lock_guard lock(mutex_);
    return logins_;
}

void TdsLoginListener::serve() {
    while (!stopping_) {
        pollfd waiting{socket_, POLLIN, 0};
        if (poll(&waiting, 1, kWaitMs) <= 0)
            continue;
        const int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Runs on the serve thread itself, so a slow client holds up accepting the next one for up
        // to kPatienceMs per read.
        const Login login = readLogin(client);
        {
            const std::lock_guard lock(mutex_);
            logins_.push_back(login);
        }
        ::close(client); // the client reports a failed login at once
    }
}

TdsLoginListener::Login TdsLoginListener::readLogin(int client) const {
    std::vector<unsigned char> data;
    for (;;) {
        unsigned char header[kHeaderSize];
        if (!readExactly(client, header, kHeaderSize) || header[0] != kLoginPacket)
            return {};
        // Example: bytes 2 and 3 of 0x01 0x20 give 288, so 280 payload bytes follow.
        const std::size_t length = (std::size_t(header[2]) << 8) | header[3];
        // Shorter would make length - kHeaderSize wrap around as a size_t.
        if (length < kHeaderSize)
            return {};
        const std::size_t start = data.size();
        data.resize(start + length - kHeaderSize);
        if (!readExactly(client, data.data() + start, length - kHeaderSize))
            return {};
        // Without the last-packet bit, the loop reads the next header and appends its payload to
        // the end of data.
        if (header[1] & kLastPacket)
            break;
    }
    try {
        const tds::LoginRecord record = tds::parseLogin(data);
        return {record.user, record.password};
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace dbtest
