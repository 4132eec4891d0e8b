// An automatic "Sum Result&s" run of a real 10-row table into a grid that already
// holds 30,000 rows, against the same run into an empty grid. Two windows take
// turns run by run, so that both cases meet the same machine; the benchmark's
// time is the long grid's, and the counters give both medians and their ratio.

#include "bench/exec/ExecBenchWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kColumns = 20;
constexpr int kLongGridRows = 30000;

// A window set for automatic appending runs of the 10-row table, its grid holding
// `rows` rows of earlier runs (none: an empty grid).
class AutoRunWindow {
public:
    explicit AutoRunWindow(int rows) : rows_(rows) {
        TfmBrindle& w = bench_.window;
        w.cbAppend->setChecked(true);
        w.cbKeepTitle->setChecked(true);
        w.reSQLs->setPlainText(bench_.table(10, kColumns));
        toolkit::StringGrid& grid = bench_.grid();
        w.bbtClearaResults->click();
        if (rows_ == 0)
            return;
        grid.SetColCount(kColumns);
        grid.SetRowCount(rows_);
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < kColumns; ++c)
                grid.SetCells(c, r, QStringLiteral("e%1").arg(r));
    }

    // One tick of the automatic run, in nanoseconds.
    qint64 timedTick() {
        TfmBrindle& w = bench_.window;
        w.cbAutoRun->setChecked(true);
        QElapsedTimer clock;
        clock.start();
        w.tmRunSQLTimer();
        const qint64 elapsed = clock.nsecsElapsed();
        failed_ = failed_ || !w.cbAutoRun->isChecked();
        return elapsed;
    }

    // Back to the grid the first run met, drawn: a timer's tick finds the window idle.
    void dropAppendedRows() {
        if (rows_ == 0)
            bench_.window.bbtClearaResults->click();
        else
            bench_.grid().SetRowCount(rows_);
        QCoreApplication::processEvents();
    }
    bool failed() const { return failed_; }

private:
    ExecBenchWindow bench_;
    int rows_;
    bool failed_ = false;
};

double medianUs(std::vector<qint64> samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return double(samples[samples.size() / 2]) / 1e3;
}

void BM_SumRunOfTenRowsLongGridOverEmpty(benchmark::State& state) {
    AutoRunWindow longGrid(kLongGridRows);
    AutoRunWindow emptyGrid(0);
    std::vector<qint64> longRuns;
    std::vector<qint64> emptyRuns;
    for (auto _ : state) {
        const bool longFirst = longRuns.size() % 2 == 0;
        const qint64 first = (longFirst ? longGrid : emptyGrid).timedTick();
        const qint64 second = (longFirst ? emptyGrid : longGrid).timedTick();
        longRuns.push_back(longFirst ? first : second);
        emptyRuns.push_back(longFirst ? second : first);
        state.SetIterationTime(double(longRuns.back()) / 1e9);
        longGrid.dropAppendedRows();
        emptyGrid.dropAppendedRows();
    }
    if (longGrid.failed() || emptyGrid.failed())
        state.SkipWithError("an automatic run failed");
    const double longUs = medianUs(longRuns);
    const double emptyUs = medianUs(emptyRuns);
    state.counters["long_grid_us"] = longUs;
    state.counters["empty_grid_us"] = emptyUs;
    state.counters["long_over_empty"] = longUs / emptyUs;
}

BENCHMARK(BM_SumRunOfTenRowsLongGridOverEmpty)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

} // namespace
