// The cost of drawing the graph over the largest results grid, against only
// reading the same cells: the reading of date-times and numbers, and then the
// chart taking both curves in one call each.

#include "graph/ChartAdapter.h"
#include "graph/GraphPoints.h"
#include "platform/toolkit/ProcessSettings.h"
#include "platform/toolkit/StringGrid.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 32767;

// Samples every 15 seconds with two counters, as "Sum Results" collects them.
const toolkit::StringGrid& sampledGrid() {
    static const auto grid = [] {
        auto filled = std::make_unique<toolkit::StringGrid>(3, kRows + 1);
        filled->SetCells(0, 0, "SampleTime");
        filled->SetCells(1, 0, "CPUTime");
        filled->SetCells(2, 0, "Sessions");
        const QDateTime start(QDate(2024, 2, 1), QTime(8, 0));
        for (int r = 1; r <= kRows; ++r) {
            filled->SetCells(0, r, toolkit::formatDateTime(start.addSecs(15LL * r)));
            filled->SetCells(1, r, QString::number(13500000 + 37LL * r));
            filled->SetCells(2, r, QString::number(10 + r % 9));
        }
        return filled;
    }();
    return *grid;
}

const graph::GraphChoice kChoice{"SampleTime", "CPUTime", "Sessions", true, "1"};

void BM_ReadCellsOnly(benchmark::State& state) {
    const toolkit::StringGrid& grid = sampledGrid();
    for (auto _ : state) {
        qsizetype length = 0;
        for (int r = 1; r < grid.RowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                length += grid.Cells(c, r).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_ReadCellsOnly)->Unit(benchmark::kMillisecond);

void BM_PlotGrid(benchmark::State& state) {
    const toolkit::StringGrid& grid = sampledGrid();
    for (auto _ : state)
        benchmark::DoNotOptimize(graph::plotGrid(grid, kChoice));
}
BENCHMARK(BM_PlotGrid)->Unit(benchmark::kMillisecond);

void BM_PlotGridIntoTheChart(benchmark::State& state) {
    const toolkit::StringGrid& grid = sampledGrid();
    graph::MonitoringChart chart;
    chart.resize(700, 200);
    for (auto _ : state) {
        const graph::GraphPlot plot = graph::plotGrid(grid, kChoice);
        chart.SetDateTimeX(QString::fromLatin1(graph::kTimeAxisLabelFormat));
        chart.SetPoints(0, plot.series1);
        chart.SetPoints(1, plot.series2);
    }
}
BENCHMARK(BM_PlotGridIntoTheChart)->Unit(benchmark::kMillisecond);

} // namespace
