#pragma once

// The simulated server on the network: a TDS 5.0 listener on a loopback
// address, one thread per client session, each a session of the simulated
// server whose state lives in one file. Past the bound on sessions, clients
// wait to be accepted until a session ends.

#include "simulator/tds/TdsSession.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tds {

struct ListenerSettings {
    std::string address = "127.0.0.1"; // a loopback address only: 127.x.x.x or ::1
    int port = 0;                      // 0: a free port, see TdsListener::port()
    std::string dataSource;            // the simulated server, as SimSession::open takes it
    std::size_t maxSessions = 64;
    SessionLimits limits;
};

class TdsListener {
public:
    // Binds and listens; throws std::runtime_error for an address that is not
    // loopback or a port that cannot be had. Serving starts in a thread of its own.
    explicit TdsListener(ListenerSettings settings);
    // Stops, closing every session.
    ~TdsListener();
    TdsListener(const TdsListener&) = delete;
    TdsListener& operator=(const TdsListener&) = delete;

    int port() const { return port_; }
    std::size_t activeSessions() const;
    // Stops accepting, wakes every session out of its wait and joins them.
    void stop();

private:
    struct Client {
        std::unique_ptr<Connection> connection;
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    // Whether every session is taken, once the finished ones are gone.
    bool full();
    void acceptLoop();
    void startSession(int socket);
    void reapFinished();

    ListenerSettings settings_;
    int listening_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::list<Client> clients_;
    std::thread acceptor_;
    bool stopped_ = false;
};

// Whether `address` is a numeric loopback address.
bool isLoopback(const std::string& address);

} // namespace tds
