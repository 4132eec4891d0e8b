// The collector's resident memory over 1,000 samples of a busy table: it
// streams each sample to the results file and keeps nothing, so the memory
// after the 1,000th sample should be that after the 100th. Reported as
// counters: resident kilobytes at both points and their ratio.

#include "app/ServerConnectionText.h"
#include "collect/Collector.h"
#include "collect/ResultsStream.h"
#include "platform/toolkit/Clock.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

namespace {

double residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void BM_CollectorMemoryOverSamples(benchmark::State& state) {
    const QTemporaryDir dir;
    collect::CollectorSettings settings;
    settings.connectionString = app::connectionString(true, "sa", "sim::memory:", "");
    settings.statementLines = {"select * from master..monProcessActivity"};
    settings.count = int(state.range(0));
    const collect::ResultsStream results(dir.filePath("results.txt"), "^");
    const toolkit::SystemClock clock;
    double atHundred = 0;
    double atEnd = 0;
    int samples = 0;
    const collect::CollectorHooks hooks{[&](std::chrono::milliseconds) {
                                            if (++samples == 100)
                                                atHundred = residentKilobytes();
                                            return true;
                                        },
                                        [] { return false; }, [](const QString&) {}};
    for (auto _ : state) {
        collect::runCollector(settings, results, clock, hooks);
        atEnd = residentKilobytes();
    }
    state.counters["rss_kb_after_100"] = atHundred;
    state.counters["rss_kb_after_last"] = atEnd;
    state.counters["last_to_100_ratio"] = atEnd / atHundred;
}

BENCHMARK(BM_CollectorMemoryOverSamples)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
