#include "collect/StopSignals.h"

#include "app/ExitMarker.h"

#include <algorithm>
#include <csignal>
#include <ctime>

namespace collect {

namespace {

volatile std::sig_atomic_t stopRequest = 0;

extern "C" void onStopSignal(int) {
    stopRequest = 1;
}

constexpr std::chrono::milliseconds kLookEvery{1000};

void sleepFor(std::chrono::milliseconds delay) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(delay);
    const timespec wanted{time_t(seconds.count()),
                          long(std::chrono::nanoseconds(delay - seconds).count())};
    // A signal cuts the sleep short, which is what it is for.
    ::nanosleep(&wanted, nullptr);
}

} // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal interrupts are restarted, so a driver in the middle of a
    // sample does not see a failure.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool stopSignalled() {
    return stopRequest != 0;
}

bool waitUnlessStopped(std::chrono::milliseconds delay, const QString& programFile) {
    const auto until = std::chrono::steady_clock::now() + delay;
    while (true) {
        if (stopSignalled() || app::exitMarkerPresent(programFile))
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0))
            return true;
        sleepFor(std::min(left, kLookEvery));
    }
}

} // namespace collect
