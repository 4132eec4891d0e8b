#pragma once

#include <QString>
#include <chrono>

// How a collector is told to stop: SIGTERM or SIGINT, or the exit marker file.
// Either lets the sample under way finish first.
namespace collect {

// Catches SIGTERM and SIGINT from now on; a caught signal only raises a flag.
void catchStopSignals();
bool stopSignalled();

// Sleeps for `delay`, waking at least once a second to look for the marker;
// returns false as soon as a stop signal or the marker is seen.
bool waitUnlessStopped(std::chrono::milliseconds delay, const QString& programFile);

} // namespace collect
