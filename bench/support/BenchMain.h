#pragma once

// The benchmarks' one main: an application object (offscreen unless told
// otherwise), then every benchmark the command line selects.

#include <functional>

// Runs `cleanup` after the last benchmark, while the application object still
// exists: windows a benchmark keeps between runs must go before it does.
void atBenchmarksEnd(std::function<void()> cleanup);
