#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

namespace toolkit {
class Clock;
}

// The collector's loop: a sample every interval, its rows appended to the
// results, one line of report for each; failures are reported and the next
// sample reconnects.
namespace collect {

class ResultsStream;

struct CollectorSettings {
    QString connectionString;
    QStringList statementLines; // what follows "/**/"
    std::chrono::seconds interval{15};
    std::optional<int> count; // none: until stopped
};

struct CollectorHooks {
    // Waits for up to `delay`; returns false as soon as the collector is to stop.
    std::function<bool(std::chrono::milliseconds delay)> wait;
    // A stop asked for while a sample ran ends the loop after that sample.
    std::function<bool()> stopRequested;
    std::function<void(const QString& line)> report;
};

// Rows that could not be written wait for the next sample, up to as many rows
// as the window's results grid holds; older ones are dropped past that.
inline constexpr int kMostWaitingRows = 32767;
// Retries after failures in a row back off, doubling the interval up to this.
inline constexpr std::chrono::seconds kLongestRetryDelay{300};

// How long to wait before the next sample: the rest of the interval after a
// good sample (samples start an interval apart), and after `failures` failed
// samples in a row the interval doubled for each failure but the first, never
// beyond the longer of the interval and kLongestRetryDelay.
std::chrono::milliseconds delayBeforeNextSample(std::chrono::seconds interval,
                                                std::chrono::milliseconds sampleTime, int failures);

// "1 row", "3 rows": a count as the reports write it.
QString counted(int count, const QString& noun);

// Returns the number of samples taken, failed ones included.
int runCollector(const CollectorSettings& settings, const ResultsStream& results,
                 const toolkit::Clock& clock, const CollectorHooks& hooks);

} // namespace collect
