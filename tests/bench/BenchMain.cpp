// The core's benchmarks: Google Benchmark's own main, less the packaged library's build warning.

#include "tests/bench/LibraryWarning.h"

int main(int argc, char** argv) { return qor::bench::runBenchmarks(argc, argv); }
