/*
 * Owns a socket and closes it on destruction. read and write loop over partial transfers and call
 * poll before each part, so the timeout limits each wait, not the whole call. EINTR and EAGAIN
 * lead to another try, and other failures become ConnectionLost.
 */
#include "simulator/tds/Connection.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tds {

Connection::Connection(int socket) : socket_(socket) {}

Connection::~Connection() {
    ::close(socket_);
}

bool Connection::waitFor(short events, std::optional<std::chrono::milliseconds> timeout) const {
    pollfd entry{socket_, events, 0};
    for (;;) {
        // A timeout of -1 means poll waits without limit. After EINTR the loop waits the full
        // timeout again.
        const int ready = ::poll(&entry, 1, timeout ? int(timeout->count()) : -1);
        if (ready > 0)
            return true;
        if (ready == 0)
            return false;
        if (errno != EINTR)
            throw ConnectionLost("the socket failed");
    }
}

bool Connection::read(std::span<std::uint8_t> bytes,
                      std::optional<std::chrono::milliseconds> timeout, bool endAllowed) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        if (!waitFor(POLLIN, timeout))
            throw ConnectionLost("the client stalled in the middle of a message");
        const ssize_t n = ::recv(socket_, bytes.data() + got, bytes.size() - got, 0);
        // recv returning 0 means the peer closed. That is a normal end only before the first byte
        // and when endAllowed is set; in the middle of a message it is a loss.
        if (n == 0) {
            if (got == 0 && endAllowed)
                return false;
            throw ConnectionLost("the client closed the connection");
        }
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            throw ConnectionLost("the socket failed");
        }
        got += std::size_t(n);
    }
    return true;
}

void Connection::write(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (!waitFor(POLLOUT, timeout))
            throw ConnectionLost("the client stopped reading");
        const ssize_t n =
            ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            throw ConnectionLost("the client closed the connection");
        }
        sent += std::size_t(n);
    }
}

bool Connection::readable() const {
    return waitFor(POLLIN, std::chrono::milliseconds(0));
}

// Closes both directions but keeps the descriptor open until destruction, so its number cannot be
// reused while another thread still uses it.
void Connection::shutdown() {
    ::shutdown(socket_, SHUT_RDWR);
}

} // namespace tds
