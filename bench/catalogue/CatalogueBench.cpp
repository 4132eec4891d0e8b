// The costs of the catalogue against the same reads without the grids: the
// load behind "Get Monitoring &Tables" against only reading its two results,
// the lookup of every column against only reading it, and the grouping of a
// 32,767-row table list by "Is Conf." against writing the same rows once.

#include "app/paBrindles.h"
#include "bench/support/BenchMain.h"
#include "catalogue/CatalogueStatements.h"
#include "platform/toolkit/StringGridView.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kLongListRows = 32767;

// One window connected to a private simulated server, its catalogue loaded once.
struct BenchWindow {
    QTemporaryDir dir;
    toolkit::ScriptedDialogs dialogs;
    toolkit::SystemClock clock;
    TfmBrindle window{dialogs, clock};

    BenchWindow() {
        window.show();
        window.ADOConn.SetConnectionString(
            QStringLiteral("Provider=MSDASQL.1;User ID=sa;Data Source=sim::memory:;Password="));
        window.bLoggedIn = true;
        window.tbTabStrip->setCurrentIndex(1);
        press(window.bbtGetMonTables);
    }
    // One press, failing the benchmark when the action reports an error.
    void press(QPushButton* button) {
        button->click();
        if (!dialogs.messages.empty())
            throw std::runtime_error(dialogs.messages.back().text.toStdString());
    }
    // Reads every field of every row of the statement as text, as the grids would.
    qint64 readOnly(const QStringList& lines) {
        db::AdoQuery& query = window.qryDynamic;
        query.Close();
        query.SetSQL(lines);
        query.Open();
        qint64 characters = 0;
        for (; !query.Eof(); query.Next())
            for (int c = 0; c < query.FieldCount(); ++c)
                characters += query.FieldText(c).size();
        query.Close();
        return characters;
    }
};

void BM_LoadCatalogue(benchmark::State& state) {
    BenchWindow& b = keptUntilBenchmarksEnd<BenchWindow>();
    for (auto _ : state)
        b.press(b.window.bbtGetMonTables);
    state.counters["tables"] = b.window.sgMonTables->grid().RowCount() - 1;
    state.counters["names"] = b.window.sgAllCols->grid().RowCount() - 1;
}

void BM_ReadCatalogueWithoutGrids(benchmark::State& state) {
    BenchWindow& b = keptUntilBenchmarksEnd<BenchWindow>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.readOnly(catalogue::monTablesQueryLines(0, "ASC")));
        benchmark::DoNotOptimize(b.readOnly(catalogue::columnNamesQueryLines()));
    }
}

void BM_LookupEveryColumn(benchmark::State& state) {
    BenchWindow& b = keptUntilBenchmarksEnd<BenchWindow>();
    b.window.cbMonColumns->setEditText(QString());
    for (auto _ : state) {
        b.window.cbMonColumnsDblClick();
        if (!b.dialogs.messages.empty())
            state.SkipWithError("the lookup failed");
    }
    state.counters["rows"] = b.window.sgMonColumns->grid().RowCount() - 1;
}

void BM_ReadEveryColumnWithoutGrid(benchmark::State& state) {
    BenchWindow& b = keptUntilBenchmarksEnd<BenchWindow>();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.readOnly(catalogue::columnSearchQueryLines(QString())));
}

// A table list of 32,767 rows, "YES" and "NO" in turn.
toolkit::StringGrid& longTableList(BenchWindow& b) {
    toolkit::StringGrid& grid = b.window.sgMonTables->grid();
    grid.SetRowCount(kLongListRows + 1);
    for (int r = 1; r <= kLongListRows; ++r) {
        grid.SetCells(0, r, QStringLiteral("mon%1").arg(r));
        grid.SetCells(1, r, QStringLiteral("0"));
        grid.SetCells(2, r, QStringLiteral("Table number %1").arg(r));
        grid.SetCells(3, r, r % 2 ? QStringLiteral("YES") : QStringLiteral("NO"));
    }
    return grid;
}

void BM_GroupLongTableList(benchmark::State& state) {
    BenchWindow& b = keptUntilBenchmarksEnd<BenchWindow>();
    longTableList(b);
    for (auto _ : state)
        b.window.sbSort4Click();
    b.press(b.window.bbtGetMonTables);
}

void BM_WriteLongTableListOnce(benchmark::State& state) {
    BenchWindow& b = keptUntilBenchmarksEnd<BenchWindow>();
    toolkit::StringGrid& grid = longTableList(b);
    for (auto _ : state)
        for (int r = 1; r <= kLongListRows; ++r)
            for (int c = 0; c < 4; ++c)
                grid.SetCells(c, r, grid.Cells(c, r));
    b.press(b.window.bbtGetMonTables);
}

} // namespace

BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCatalogueWithoutGrids)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupEveryColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryColumnWithoutGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupLongTableList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLongTableListOnce)->Unit(benchmark::kMillisecond);
