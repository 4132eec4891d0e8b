// Placing the largest result the results grid can take into the shown grid,
// against fetching the same rows without a grid, at 20 and 300 columns; the
// longest stretch the window goes without pumping while it places them, and the
// memory the window holds for them.

#include "bench/exec/ExecBenchWindow.h"
#include "bench/support/ProcessMemory.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// A zero timer fires once per pass of the event loop, so the gaps between its
// firings are the gaps between the pumps of a running loop. The wait for the
// server before the first pump is not placing and is left out of the gaps (it is
// reported on its own, with the old result's teardown and the first rows that
// share it); the stretch from the last pump to the end of the run is counted.
class PumpGaps {
public:
    PumpGaps() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { pumped(); });
    }
    void start() {
        last_ = -1;
        timer_.start();
        clock_.start();
    }
    void stop() {
        timer_.stop();
        pumped();
    }
    double longestMs() const { return double(longest_) / 1e6; }
    double longestBeforeFirstPumpMs() const { return double(longestFirst_) / 1e6; }

private:
    void pumped() {
        const qint64 now = clock_.nsecsElapsed();
        if (last_ >= 0)
            longest_ = std::max(longest_, now - last_);
        else
            longestFirst_ = std::max(longestFirst_, now);
        last_ = now;
    }

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    qint64 longest_ = 0;
    qint64 longestFirst_ = 0;
};

void BM_PlaceLargestResultIntoShownGrid(benchmark::State& state) {
    ExecBenchWindow& b = sharedBenchWindow();
    const QString select = b.table(kLargestResultRows, int(state.range(0)));
    b.window.cbAppend->setChecked(false);
    PumpGaps gaps;
    for (auto _ : state) {
        gaps.start();
        b.run(select);
        gaps.stop();
        if (b.grid().RowCount() != kLargestResultRows + 1)
            state.SkipWithError("the result did not fill the grid");
    }
    state.counters["longest_pump_gap_ms"] = gaps.longestMs();
    state.counters["before_first_pump_ms"] = gaps.longestBeforeFirstPumpMs();
}

void BM_IterateLargestResultWithoutGrid(benchmark::State& state) {
    ExecBenchWindow& b = sharedBenchWindow();
    const QString select = b.table(kLargestResultRows, int(state.range(0)));
    db::AdoQuery& query = b.window.qryDynamic;
    for (auto _ : state) {
        query.Close();
        query.SetSQL({QStringLiteral("/**/"), select});
        query.Open();
        const int columns = query.FieldCount();
        qint64 characters = 0;
        for (; !query.Eof(); query.Next())
            for (int c = 0; c < columns; ++c)
                characters += query.FieldText(c).size();
        query.Close();
        benchmark::DoNotOptimize(characters);
    }
}

// What the window holds once the result is in the grid, and its most while
// placing it, over the window with an empty grid. Timing means nothing here.
void BM_WindowMemoryOfLargestResult(benchmark::State& state) {
    ExecBenchWindow& b = sharedBenchWindow();
    const int columns = int(state.range(0));
    const QString select = b.table(kLargestResultRows, columns);
    b.window.cbAppend->setChecked(false);
    double held = 0;
    double peak = 0;
    for (auto _ : state) {
        b.window.bbtClearaResults->click();
        releaseFreedMemory();
        const double before = residentMiB();
        resetPeakResident();
        b.run(select);
        peak = peakResidentMiB() - before;
        releaseFreedMemory();
        held = residentMiB() - before;
    }
    b.window.bbtClearaResults->click();
    state.counters["held_MiB"] = held;
    state.counters["peak_MiB"] = peak;
    state.counters["held_bytes_per_cell"] =
        held * 1024 * 1024 / (double(kLargestResultRows) * columns);
}

// Each width's placement beside its own fetch, so that the pair meets the same machine.
BENCHMARK(BM_PlaceLargestResultIntoShownGrid)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_IterateLargestResultWithoutGrid)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_PlaceLargestResultIntoShownGrid)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_IterateLargestResultWithoutGrid)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_WindowMemoryOfLargestResult)->Arg(20)->Arg(300)->Iterations(1);

} // namespace
