/*
 * Times building a RemapPlan against each of the two reference palettes. The unconverted palette
 * is made before the loop, so its cost stays out of the result.
 */
#include "app/remap/ReferencePalette.h"
#include "app/remap/RemapPlan.h"
#include "bench/Benchmarks.h"

#include <benchmark/benchmark.h>

namespace {

void planning(benchmark::State& state, bool legends)
{
    const ReferencePalette& reference = legends ? ReferencePalette::nascarLegends() : ReferencePalette::nascarRacing3();
    const Palette palette = unconvertedPalette(legends);
    for (auto _ : state) {
        const RemapPlan plan(palette, reference);
        // Using one table entry keeps the compiler from discarding the plan.
        benchmark::DoNotOptimize(plan.remapTable()[255]);
    }
}

} // namespace

void registerPlanningBenchmarks(const BenchSizes&)
{
    benchmark::RegisterBenchmark("RemapPlan/NascarRacing3", planning, false);
    benchmark::RegisterBenchmark("RemapPlan/NascarLegends", planning, true);
}
