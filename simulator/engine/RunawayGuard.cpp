/*
 * Installs itself as the connection's SQLite progress handler for as long as it lives. check is
 * called every kStepsBetweenChecks steps and interrupts when a stop is requested or the deadline
 * has passed. pause and resume push the deadline back by the paused time, and start resets the
 * deadline and clears the pause.
 */
#include "simulator/engine/RunawayGuard.h"

namespace sim {

namespace {
// SQLite calls the check every this many virtual machine steps.
constexpr int kStepsBetweenChecks = 10000;
} // namespace

RunawayGuard::RunawayGuard(sqlite3* db)
    : db_(db), deadline_(std::chrono::steady_clock::now() + kTimeLimit) {
    // The handler gets this as its argument. The destructor removes the handler, so SQLite never
    // calls check through a guard that no longer exists.
    sqlite3_progress_handler(db_, kStepsBetweenChecks, &RunawayGuard::check, this);
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kValueLimit);
}

RunawayGuard::~RunawayGuard() {
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

void RunawayGuard::start() {
    deadline_ = std::chrono::steady_clock::now() + kTimeLimit;
    paused_ = false;
}

void RunawayGuard::pause() {
    if (paused_)
        return;
    pausedAt_ = std::chrono::steady_clock::now();
    paused_ = true;
}

void RunawayGuard::resume() {
    if (!paused_)
        return;
    // Example: with the deadline 60 s away and a 5 s pause, the deadline moves to 65 s from the
    // original start.
    deadline_ += std::chrono::steady_clock::now() - pausedAt_;
    paused_ = false;
}

void RunawayGuard::watchForStop(std::function<bool()> stopRequested) {
    stopRequested_ = std::move(stopRequested);
    stopped_ = false;
}

int RunawayGuard::check(void* self) {
    auto* guard = static_cast<RunawayGuard*>(self);
    // The stop request is asked first, and stopped_ records which cause interrupted. A nonzero
    // return makes SQLite abort the running statement.
    if (guard->stopRequested_ && guard->stopRequested_()) {
        guard->stopped_ = true;
        return 1;
    }
    return std::chrono::steady_clock::now() > guard->deadline_ ? 1 : 0;
}

} // namespace sim
