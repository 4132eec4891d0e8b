// Literals per second of a batch holding many string literals (parse, translate, prepare,
// run), at 15,000 and at 150,000 of them: about the same rate at both sizes shows that the
// work grows with their count, not with its square.

#include "simulator/SimServer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_ManyLiterals(benchmark::State& state) {
    const auto count = int(state.range(0));
    std::string batch = "select count(*) from master..monTables where TableName in (";
    for (int i = 0; i < count; ++i)
        batch += (i ? ", 'v" : "'v") + std::to_string(i) + "'";
    batch += ")";
    auto session = sim::SimSession::open("sim::memory:", "sa", "");
    for (auto _ : state) {
        const sim::SimBatchOutcome outcome = session->execute(batch);
        if (outcome.error)
            state.SkipWithError(outcome.error->what());
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["literals_per_second"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ManyLiterals)->Arg(15000)->Arg(150000)->Unit(benchmark::kMillisecond);

} // namespace
