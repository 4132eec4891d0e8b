#pragma once

// One client's socket: whole reads and writes with deadlines, a look for
// waiting bytes that does not block, and a shutdown another thread may call
// to wake whatever the session is blocked in.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>

namespace tds {

// The client went away, stalled past a deadline, or the socket failed.
class ConnectionLost : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Connection {
public:
    explicit Connection(int socket); // takes ownership
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Fills `bytes`, waiting at most `timeout` for each part (for ever when
    // none). Returns false when the client closed before sending a byte and
    // `endAllowed`; throws ConnectionLost otherwise.
    bool read(std::span<std::uint8_t> bytes, std::optional<std::chrono::milliseconds> timeout,
              bool endAllowed = false);
    // Sends all of `bytes`, waiting at most `timeout` for the client to take each part.
    void write(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout);
    // Whether bytes (or the end) wait to be read, without waiting.
    bool readable() const;
    void shutdown();

private:
    bool waitFor(short events, std::optional<std::chrono::milliseconds> timeout) const;

    int socket_;
};

} // namespace tds
