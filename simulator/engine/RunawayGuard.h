#pragma once

// Keeps one statement from holding a connection for ever: past a time limit
// SQLite is told to stop, a result may hold only so many rows (the clients
// show a few tens of thousands at most) and a value only so many bytes, so
// that a careless cross join or a string that doubles itself ends with an
// error instead of a hang or an exhausted memory. The time counts only while
// the engine works: a batch read slowly, row by row, is not a runaway
// statement. The same watch stops a statement whose reader asks it to.

#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <functional>

namespace sim {

class RunawayGuard {
public:
    static constexpr std::chrono::seconds kTimeLimit{60};
    static constexpr std::size_t kRowLimit = 250000;
    static constexpr int kValueLimit = 16 * 1024 * 1024; // bytes of one string or binary value

    explicit RunawayGuard(sqlite3* db);
    ~RunawayGuard();
    RunawayGuard(const RunawayGuard&) = delete;
    RunawayGuard& operator=(const RunawayGuard&) = delete;

    // The time limit counts from here until the next start.
    void start();
    // Time between a pause and the next resume does not count.
    void pause();
    void resume();
    // Asked now and then while SQLite works; true interrupts the statement.
    void watchForStop(std::function<bool()> stopRequested);
    // Whether the last interruption came from the stop request, not the time limit.
    bool stopped() const { return stopped_; }

private:
    static int check(void* guard);

    sqlite3* db_;
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::steady_clock::time_point pausedAt_;
    bool paused_ = false;
    std::function<bool()> stopRequested_;
    bool stopped_ = false;
};

} // namespace sim
