// Google Benchmark programs for the scan, the conversion and the readers.
// "--quick" shrinks every generated file and game, for the smoke run that
// checks the benchmarks still work; every other option is Google Benchmark's.

#include "bench/Benchmarks.h"

#include <benchmark/benchmark.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--peak-memory-child") == 0)
        return peakMemoryChild(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--minimal-reader-child") == 0)
        return minimalReaderChild(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--make-game") == 0)
        return makeGameChild(argc, argv);

    bool quick = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    const BenchSizes sizes = quick ? BenchSizes::quick() : BenchSizes::full();

    registerPlanningBenchmarks(sizes);
    registerRemapBenchmarks(sizes);
    registerConversionBenchmarks(sizes);
    registerBatchConversionBenchmarks(sizes);
    registerScanBenchmarks(sizes);
    registerReaderBenchmarks(sizes);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
