#pragma once

// A loopback server that reads the TDS 5.0 login record of every client that
// connects, keeps the user and password as they arrived, and hangs up: what a
// server would really be handed, without being one.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dbtest {

class TdsLoginListener {
public:
    struct Login {
        std::string user;
        std::string password;
    };

    TdsLoginListener(); // listens on a free loopback port at once
    ~TdsLoginListener();
    TdsLoginListener(const TdsLoginListener&) = delete;
    TdsLoginListener& operator=(const TdsLoginListener&) = delete;

    int port() const { return port_; }
    // Every connection so far, with the login it sent (empty when it sent none).
    std::vector<Login> logins() const;

private:
    void serve();
    Login readLogin(int client) const;

    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<Login> logins_;
    std::thread thread_;
};

} // namespace dbtest
