#pragma once

#include "bench/BenchData.h"

// Each file registers its benchmarks with the sizes chosen on the command
// line; the data is generated when a benchmark first runs, so a filter that
// leaves one out also skips its data.
void registerPlanningBenchmarks(const BenchSizes& sizes);
void registerRemapBenchmarks(const BenchSizes& sizes);
void registerConversionBenchmarks(const BenchSizes& sizes);
void registerBatchConversionBenchmarks(const BenchSizes& sizes);
void registerScanBenchmarks(const BenchSizes& sizes);
void registerReaderBenchmarks(const BenchSizes& sizes);

/// The child side of the peak memory measurement: converts one track and
/// prints its resident set before and its high-water mark after.
int peakMemoryChild(int argc, char** argv);

/// The minimal reader of the scan benchmarks as a process of its own, for
/// the whole-process comparison with `corvane list`.
int minimalReaderChild(int argc, char** argv);

/// Writes a game of generated tracks into a directory, for runs of the
/// programs by hand (under Wine, say): corvane_bench --make-game DIR TRACKS.
int makeGameChild(int argc, char** argv);
