/*
 * Serves TDS clients on a numeric loopback address: the constructor binds a listening socket and
 * starts acceptLoop on its own thread, and each accepted client gets a thread running one
 * TdsSession. Client entries live in clients_ under mutex_; a session thread marks its entry
 * finished, and reapFinished, reached through full() before every poll, moves finished entries out
 * under the lock and joins them outside it. stop() marks the listener stopped, shuts down each
 * connection, wakes the acceptor through the pipe and joins it, closes the listening socket and
 * then joins every session thread.
 */
#include "simulator/tds/TdsListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tds {

namespace {

constexpr int kBacklog = 128;
// How often the acceptor looks for finished sessions when no client arrives,
// and when every session is taken.
constexpr int kReapIntervalMs = 1000;
constexpr int kSlotPollMs = 20;

struct LoopbackAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

std::optional<LoopbackAddress> loopbackAddress(const std::string& text, int port) {
    LoopbackAddress address;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address.storage);
    if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        if ((ntohl(v4->sin_addr.s_addr) >> 24) != 127)
            return std::nullopt;
        v4->sin_family = AF_INET;
        v4->sin_port = htons(std::uint16_t(port));
        address.length = sizeof(sockaddr_in);
        return address;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address.storage);
    if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
        if (!IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr))
            return std::nullopt;
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(std::uint16_t(port));
        address.length = sizeof(sockaddr_in6);
        return address;
    }
    return std::nullopt;
}

// This reads back the port the kernel chose when 0 was asked for, and gives 0 if it cannot be
// read.
int boundPort(int socket) {
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &length) != 0)
        return 0;
    if (bound.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

} // namespace

bool isLoopback(const std::string& address) {
    return loopbackAddress(address, 0).has_value();
}

TdsListener::TdsListener(ListenerSettings settings) : settings_(std::move(settings)) {
    const std::optional<LoopbackAddress> address =
        loopbackAddress(settings_.address, settings_.port);
    if (!address)
        throw std::runtime_error("the listener takes a numeric loopback address only, not '" +
                                 settings_.address + "'");
    if (settings_.port < 0 || settings_.port > 65535)
        throw std::runtime_error("no such port: " + std::to_string(settings_.port));
    listening_ = ::socket(address->storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // SO_REUSEADDR lets a restarted server bind a port that still has connections in TIME_WAIT.
    if (listening_ < 0 || ::setsockopt(listening_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(listening_, reinterpret_cast<const sockaddr*>(&address->storage), address->length) !=
            0 ||
        ::listen(listening_, kBacklog) != 0) {
        // errno is captured before close can change it.
        const std::string reason = std::strerror(errno);
        if (listening_ >= 0)
            ::close(listening_);
        throw std::runtime_error("cannot listen on " + settings_.address + ":" +
                                 std::to_string(settings_.port) + ": " + reason);
    }
    port_ = boundPort(listening_);
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        ::close(listening_);
        throw std::runtime_error("cannot make the listener's wake-up pipe");
    }
    // The acceptor starts last, once every member it uses has been set.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

TdsListener::~TdsListener() {
    stop();
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

std::size_t TdsListener::activeSessions() const {
    const std::lock_guard lock(mutex_);
    std::size_t active = 0;
    for (const Client& client : clients_)
        active += client.finished ? 0 : 1;
    return active;
}

// Finished sessions are reaped before counting, so that a session that just ended frees its slot.
bool TdsListener::full() {
    reapFinished();
    const std::lock_guard lock(mutex_);
    return clients_.size() >= settings_.maxSessions;
}

void TdsListener::acceptLoop() {
    for (;;) {
        // While every session is taken, new clients wait in the socket's
        // queue until one ends.
        const bool waitForSlot = full();
        // The wake pipe comes first, so that polling a single entry while full watches only the
        // pipe.
        pollfd waits[2] = {{wakePipe_[0], POLLIN, 0}, {listening_, POLLIN, 0}};
        const int ready =
            ::poll(waits, waitForSlot ? 1 : 2, waitForSlot ? kSlotPollMs : kReapIntervalMs);
        // A poll failure other than an interrupt ends accepting.
        if (ready < 0 && errno != EINTR)
            return;
        // Any event on the pipe means stop() has written, so the loop ends.
        if (waits[0].revents != 0)
            return;
        // While full, a ready listening socket is left alone, and the client waits in the backlog
        // until a slot frees.
        if (waitForSlot || ready <= 0 || waits[1].revents == 0)
            continue;
        const int socket = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket >= 0)
            startSession(socket);
        // else a client that gave up before its turn, or no descriptor left for now
    }
}

void TdsListener::startSession(int socket) {
    const std::lock_guard lock(mutex_);
    // The stopped flag is checked under the same lock stop() takes, so a client accepted as
    // stopping begins is closed instead of left with no shutdown.
    if (stopped_) {
        ::close(socket);
        return;
    }
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // std::list keeps each element's address fixed through later inserts and splices, so the
    // reference the thread captures stays valid until its entry is joined and destroyed.
    Client& client = clients_.emplace_back();
    client.connection = std::make_unique<Connection>(socket);
    client.thread = std::thread([this, &client] {
        TdsSession(*client.connection, settings_.dataSource, settings_.limits).serve();
        // The flag is set only after the session and its shutdown are done, so reapFinished joins
        // a thread that has nothing left but to return.
        client.connection->shutdown();
        client.finished = true;
    });
}

void TdsListener::reapFinished() {
    std::list<Client> done;
    {
        const std::lock_guard lock(mutex_);
        for (auto it = clients_.begin(); it != clients_.end();) {
            auto next = std::next(it);
            if (it->finished)
                done.splice(done.end(), clients_, it);
            it = next;
        }
    }
    // Joining happens outside the lock, so activeSessions and startSession are not held up while
    // threads exit.
    for (Client& client : done)
        client.thread.join();
}

void TdsListener::stop() {
    {
        const std::lock_guard lock(mutex_);
        // A second call returns at once, which lets the destructor call stop() after an explicit
        // stop.
        if (stopped_)
            return;
        stopped_ = true;
        for (Client& client : clients_)
            client.connection->shutdown();
    }
    const char wake = 1;
    // One byte is enough to make the pipe readable for the acceptor's poll.
    [[maybe_unused]] const ssize_t written = ::write(wakePipe_[1], &wake, 1);
    acceptor_.join();
    ::close(listening_); // a client that comes now is refused, not left waiting
    // No lock is needed here, because the acceptor, the only other thread that adds or removes
    // entries, has already been joined.
    for (Client& client : clients_)
        client.thread.join();
    clients_.clear();
}

} // namespace tds
