// The core's benchmarks: Google Benchmark's own main, less the packaged library's build warning.

#include "tests/bench/LibraryWarning.h"

#include <benchmark/benchmark.h>

#include <iostream>

int main(int argc, char** argv) {
    const qor::bench::WithoutLibraryBuildWarning quiet(std::cerr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
