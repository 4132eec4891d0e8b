/*
 * Runs the collector's sampling loop. CollectorRun holds one database connection and query and
 * takes each sample into a fresh grid through runSample. It queues that grid in waiting_ and
 * writes queued samples to the ResultsStream oldest first. Rows that fail to write stay queued for
 * later samples, and the oldest whole samples are dropped once more than kMostWaitingRows rows
 * wait. Between samples the run waits through the hooks for the delay from delayBeforeNextSample,
 * which backs off after failures in a row, and each sample, write error and drop becomes one
 * timestamped report line.
 */
#include "collect/Collector.h"

#include "collect/ResultsStream.h"
#include "collect/SampleQuery.h"
#include "platform/db/Ado.h"
#include "platform/toolkit/Clock.h"
#include "platform/toolkit/Pump.h"
#include "platform/toolkit/StringGrid.h"

#include <QElapsedTimer>
#include <algorithm>
#include <deque>
#include <memory>

namespace collect {

namespace {

using std::chrono::milliseconds;

// A sample's rows that are not all in the results yet.
struct WaitingRows {
    std::unique_ptr<toolkit::StringGrid> grid;
    // First grid row not yet in the results; once a title is queued, later samples start at 1 to
    // skip their own title row.
    int fromRow;
    // Rows still to write, e.g. a grid of 11 rows with fromRow 1 has 10.
    int count() const { return grid->RowCount() - fromRow; }
};

class CollectorRun {
public:
    CollectorRun(const CollectorSettings& settings, const ResultsStream& results,
                 const toolkit::Clock& clock, const CollectorHooks& hooks)
        : settings_(settings), results_(results), clock_(clock), hooks_(hooks) {
        connection_.SetConnectionString(settings.connectionString);
    }

    int run() {
        int taken = 0;
        int failures = 0;
        while (true) {
            QElapsedTimer timer;
            timer.start();
            // Samples are numbered from 1, and a failed sample counts toward settings_.count like
            // a good one.
            const SampleReport sampled = sample(++taken, timer);
            // Only failures in a row count: one good sample resets the backoff to the plain
            // interval.
            failures = sampled.failed ? failures + 1 : 0;
            // This is decided after the sample, so a stop asked for during a sample ends the loop
            // once that sample is done; with count 3 the third pass is the last.
            const bool last =
                hooks_.stopRequested() || (settings_.count && taken == *settings_.count);
            // The timer covers both the sample and its write, so a good sample's wait is whatever
            // is left of the interval.
            const milliseconds delay =
                delayBeforeNextSample(settings_.interval, milliseconds(timer.elapsed()), failures);
            // The retry note is left off on the last pass, since no retry follows; the seconds are
            // truncated, e.g. 45500 ms gives "45 s".
            report(sampled.failed && !last
                       ? sampled.line +
                             QStringLiteral("; next try in %1 s").arg(delay.count() / 1000)
                       : sampled.line);
            // Dropping comes after the report, so the sample's line shows the waiting count before
            // any rows are dropped.
            dropOverflow();
            if (last || !hooks_.wait(delay))
                break;
        }
        // One last write attempt for queued rows; if it fails, they are reported as not written.
        if (!waiting_.empty())
            if (const std::optional<QString> error = writeWaiting())
                report(QStringLiteral("%1 could not be written to %2: %3")
                           .arg(counted(waitingRowCount(), QStringLiteral("row")),
                                results_.target(), *error));
        return taken;
    }

private:
    struct SampleReport {
        bool failed;
        QString line;
    };

    // Takes sample n and appends its rows, waiting ones first.
    SampleReport sample(int n, const QElapsedTimer& timer) {
        // One empty row as wide as the last sample's grid, so runSample places the titles in row
        // 0.
        auto grid = std::make_unique<toolkit::StringGrid>(width_, 1);
        int rows = 0;
        try {
            rows = runSample(query_, settings_.statementLines, *grid, pump_);
        } catch (const std::exception& failure) {
            // The next sample logs in again: the connection may be what failed.
            connection_.Close();
            return {true, QStringLiteral("sample %1 failed after %2 ms: %3")
                              .arg(n)
                              .arg(timer.elapsed())
                              .arg(QString::fromUtf8(failure.what()))};
        }
        width_ = grid->ColCount();
        // Only the first queued sample keeps its title row (fromRow 0), so the results get a
        // single title line.
        waiting_.push_back({std::move(grid), titleQueued_ ? 1 : 0});
        titleQueued_ = true;
        // Older waiting samples are written before this one, keeping the rows in sample order.
        const std::optional<QString> writeError = writeWaiting();
        QString line = QStringLiteral("sample %1: %2 in %3 ms")
                           .arg(n)
                           .arg(counted(rows, QStringLiteral("row")))
                           .arg(timer.elapsed());
        if (writeError)
            line += QStringLiteral("; %1 wait to be written to %2: %3")
                        .arg(counted(waitingRowCount(), QStringLiteral("row")), results_.target(),
                             *writeError);
        return {false, line};
    }

    // Writes the waiting samples in order, stopping at the first failure.
    std::optional<QString> writeWaiting() {
        while (!waiting_.empty()) {
            WaitingRows& oldest = waiting_.front();
            // fromRow is updated before the error check, so a partly written sample resumes at its
            // first unwritten row instead of repeating rows.
            const ResultsStream::Outcome outcome = results_.append(*oldest.grid, oldest.fromRow);
            oldest.fromRow = outcome.nextRow;
            if (outcome.error)
                return outcome.error;
            waiting_.pop_front();
        }
        return std::nullopt;
    }

    int waitingRowCount() const {
        int rows = 0;
        for (const WaitingRows& entry : waiting_)
            rows += entry.count();
        return rows;
    }

    void dropOverflow() {
        int dropped = 0;
        // Whole samples are dropped oldest first, and the newest is always kept even if it alone
        // passes the limit; e.g. three samples of 20000 rows lose two, leaving 20000.
        while (waiting_.size() > 1 && waitingRowCount() > kMostWaitingRows) {
            dropped += waiting_.front().count();
            waiting_.pop_front();
        }
        if (dropped > 0)
            report(QStringLiteral("%1 that could not be written dropped")
                       .arg(counted(dropped, QStringLiteral("row"))));
    }

    void report(const QString& text) {
        hooks_.report(clock_.Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ")) + text);
    }

    const CollectorSettings& settings_;
    const ResultsStream& results_;
    const toolkit::Clock& clock_;
    const CollectorHooks& hooks_;
    db::AdoConnection connection_;
    // Built from connection_, so connection_ must stay declared before query_.
    db::AdoQuery query_{connection_};
    toolkit::Pump pump_;
    std::deque<WaitingRows> waiting_;
    int width_ = 1;
    bool titleQueued_ = false;
};

} // namespace

QString counted(int count, const QString& noun) {
    // "1 row", but "0 rows" and "2 rows".
    return QStringLiteral("%1 %2%3").arg(count).arg(noun, count == 1 ? "" : "s");
}

milliseconds delayBeforeNextSample(std::chrono::seconds interval, milliseconds sampleTime,
                                   int failures) {
    // E.g. interval 15 s and a 2000 ms sample give 13000 ms; a sample longer than the interval
    // gives 0.
    if (failures == 0)
        return std::max(milliseconds(0), milliseconds(interval) - sampleTime);
    const std::chrono::seconds longest = std::max(interval, kLongestRetryDelay);
    std::chrono::seconds delay = interval;
    // Interval 15 s: 1 failure waits 15 s, 2 wait 30 s, 5 wait 240 s, 6 are capped at 300 s;
    // stopping once the cap is reached keeps many failures from overflowing delay.
    for (int i = 1; i < failures && delay < longest; ++i)
        delay *= 2;
    return std::min(delay, longest);
}

int runCollector(const CollectorSettings& settings, const ResultsStream& results,
                 const toolkit::Clock& clock, const CollectorHooks& hooks) {
    return CollectorRun(settings, results, clock, hooks).run();
}

} // namespace collect
