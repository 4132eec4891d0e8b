// The in-process backend reading a 30,000-row by 20-column result through the
// ADO query into a plain array of cell texts (what a grid keeps): the time
// until the first row is readable, the whole fetch, and the heap the fetch
// needs at its peak over what it ends holding.

#include "bench/support/WideTable.h"
#include "platform/db/Ado.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kRows = 30000;
constexpr int kCols = 20;

// A server file holding tempdb..wide, made once per run.
class WideServer {
public:
    WideServer() {
        if (!dir_.isValid())
            throw std::runtime_error("no scratch directory");
        path_ = dir_.filePath(QStringLiteral("wide.asesim"));
        bench::fillWideTable(path_.toStdString(), kRows, kCols);
    }
    QString connectionString() const {
        return QStringLiteral("Provider=MSDASQL.1;User ID=sa;Data Source=sim:%1;Password=")
            .arg(path_);
    }

private:
    QTemporaryDir dir_;
    QString path_;
};

const WideServer& server() {
    static const WideServer instance;
    return instance;
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_FetchWideResultIntoCells(benchmark::State& state) {
    db::AdoConnection connection;
    connection.SetConnectionString(server().connectionString());
    db::AdoQuery query(connection);
    double firstRowMs = 0;
    double peakOverHeldMiB = 0;
    double heldMiB = 0;
    for (auto _ : state) {
        std::vector<QString> cells;
        cells.reserve(std::size_t(kRows) * kCols);
        malloc_trim(0);
        const std::size_t before = heapInUse();
        std::size_t peak = before;
        QElapsedTimer clock;
        clock.start();
        query.SetSQL({QStringLiteral("/**/"), QStringLiteral("select * from tempdb..wide")});
        query.Open();
        firstRowMs = double(clock.nsecsElapsed()) / 1e6;
        int rows = 0;
        for (; !query.Eof(); query.Next(), ++rows) {
            for (int c = 0; c < kCols; ++c)
                cells.push_back(query.FieldText(c));
            if (rows % 500 == 0)
                peak = std::max(peak, heapInUse());
        }
        peak = std::max(peak, heapInUse());
        query.Close();
        const std::size_t held = heapInUse();
        if (rows != kRows)
            state.SkipWithError("the result did not have every row");
        heldMiB = double(held - before) / (1 << 20);
        peakOverHeldMiB = double(peak - held) / (1 << 20);
        benchmark::DoNotOptimize(cells);
    }
    state.counters["first_row_ms"] = firstRowMs;
    state.counters["held_MiB"] = heldMiB;
    state.counters["peak_over_held_MiB"] = peakOverHeldMiB;
}
BENCHMARK(BM_FetchWideResultIntoCells)->Unit(benchmark::kMillisecond);

} // namespace
