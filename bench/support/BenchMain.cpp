/*
 * Runs the selected benchmarks inside one QApplication, then the registered cleanups in order,
 * while that application still exists.
 */
#include "bench/support/BenchMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<std::function<void()>>& cleanups() {
    static std::vector<std::function<void()>> registered;
    return registered;
}

} // namespace

void atBenchmarksEnd(std::function<void()> cleanup) {
    cleanups().push_back(std::move(cleanup));
}

int main(int argc, char** argv) {
    // Offscreen only when no platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // After Shutdown and before app is destroyed on return.
    for (const auto& cleanup : cleanups())
        cleanup();
    return 0;
}
