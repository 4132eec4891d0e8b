// Saving the largest grid to a new results file against one buffered write of
// the same bytes: what the results-file rules cost over the disk itself.

#include "bench/exec/ExecBenchWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

constexpr int kColumns = 20;

// The largest result of 20 columns in the grid, saved once to learn the file's bytes.
QByteArray fillGridAndSaveOnce(ExecBenchWindow& b, const QString& file) {
    b.window.cbAppend->setChecked(false);
    b.run(b.table(kLargestResultRows, kColumns));
    QFile::remove(file);
    b.window.sResultsFile = file;
    b.window.iSaveFromRow = 0;
    b.window.cbAutoSaveResult->setChecked(true);
    b.window.btSaveSQLRes->click();
    b.window.cbAutoSaveResult->setChecked(false);
    QFile saved(file);
    if (!saved.open(QIODevice::ReadOnly))
        throw std::runtime_error("the results file was not written");
    return saved.readAll();
}

void BM_SaveLargestGridToNewFile(benchmark::State& state) {
    ExecBenchWindow& b = sharedBenchWindow();
    const QString file = b.scratchFile(QStringLiteral("save.xls"));
    const QByteArray bytes = fillGridAndSaveOnce(b, file);
    b.window.cbAutoSaveResult->setChecked(true);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file);
        b.window.iSaveFromRow = 0;
        // The window draws what the last save changed before the next click, as the
        // event loop does between a user's clicks; else the save's first pump would.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        b.window.btSaveSQLRes->click();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    b.window.cbAutoSaveResult->setChecked(false);
}

void BM_WriteSameBytesInOneBufferedWrite(benchmark::State& state) {
    ExecBenchWindow& b = sharedBenchWindow();
    const QString file = b.scratchFile(QStringLiteral("plain.xls"));
    const QByteArray bytes = fillGridAndSaveOnce(b, file);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file);
        state.ResumeTiming();
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            state.SkipWithError("write failed");
        out.close();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(BM_SaveLargestGridToNewFile)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WriteSameBytesInOneBufferedWrite)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
