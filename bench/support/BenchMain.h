#pragma once

// The benchmarks' one main: an application object (offscreen unless told
// otherwise), then every benchmark the command line selects.

#include <functional>
#include <memory>

// Runs `cleanup` after the last benchmark, while the application object still
// exists: windows a benchmark keeps between runs must go before it does.
void atBenchmarksEnd(std::function<void()> cleanup);

// One T for all the benchmarks of a program: made at its first use, destroyed
// at the end as atBenchmarksEnd says.
template <typename T> T& keptUntilBenchmarksEnd() {
    static std::unique_ptr<T> kept;
    if (!kept) {
        kept = std::make_unique<T>();
        atBenchmarksEnd([] { kept.reset(); });
    }
    return *kept;
}
