#include <benchmark/benchmark.h>

// Register with BENCHMARK(name)->Arg(size) and leave UseRealTime() out: it would lengthen the name, and the table
// and the JSON file report the real time in any case.
BENCHMARK_MAIN();
