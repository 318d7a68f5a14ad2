/*
 * Times how long each file reader takes to build over a generated file. Each benchmark function
 * writes its scratch file once, into a function-local static, then gives readFile a lambda that
 * builds the reader and uses one result so the work can't be optimised away. The library may call
 * a benchmark function several times while it settles the iteration count; the static spares those
 * calls the generation, and also means that the sizes of the first call hold for the whole run.
 */
#include "bench/Benchmarks.h"
#include "images/GPLMipFile.h"
#include "images/N2MipFile.h"
#include "images/N2SrbFile.h"
#include "objects3d/N2TdoFile.h"
#include "tests/fixtures/CamFileBuilder.h"
#include "tests/fixtures/GPLMipFileBuilder.h"
#include "tests/fixtures/ScratchFile.h"
#include "tests/fixtures/SunnyPaletteFactory.h"
#include "tests/fixtures/TrkFileBuilder.h"
#include "tracks/GPLCamFile.h"
#include "tracks/ICR2TrkFile.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// Fills every level with varied bytes before the builder is turned into a file. i * 29 alone would
// repeat every 256 bytes; i / 7 shifts each repeat, so byte 0 is 0 but byte 256 is 36.
Bytes gplTexture(std::uint32_t exponent)
{
    GPLMipFileBuilder texture = GPLMipFileBuilder::texture(3, exponent, exponent, exponent + 1);
    for (GPLMipFileBuilder::Level& level : texture.levels)
        for (std::size_t i = 0; i < level.data.size(); ++i)
            level.data[i] = std::uint8_t(i * 29 + i / 7);
    return texture.bytes();
}

Bytes trkFile(std::uint32_t sectionCount)
{
    TrkFileBuilder track(4);
    // Gives -6000, -2000, 2000 and 6000, evenly spaced about zero. The cast comes before the
    // subtraction because an unsigned j would wrap for the first two.
    for (std::uint32_t j = 0; j < 4; ++j)
        track.lineOffsets[j] = std::int32_t(j) * 4000 - 6000;
    for (std::uint32_t n = 0; n < sectionCount; ++n) {
        const std::int32_t k = std::int32_t(n);
        // Every third section, from n = 2, gets 2 as its first argument and the others 1. The
        // second argument cycles through 1000 to 1499, so n = 502 gives 1 and 1002.
        track.addSection(n % 3 == 2 ? 2 : 1, 1000 + k % 500, 3, {{k, k + 10, 1, 2, 3}, {k, k + 20, 4, 5, 6}});
    }
    track.finish();
    return track.bytes();
}

// Deals the cameras out in turn, even numbers to the first group and odd to the second: five
// cameras make groups of three and two.
Bytes camFile(std::uint32_t cameraCount)
{
    std::vector<CamRecord> groups[2];
    for (std::uint32_t n = 0; n < cameraCount; ++n) {
        CamRecord r;
        r.x = float(n);
        r.y = float(n % 100);
        r.z = 3.5f;
        r.scale = 1.0f;
        r.angle1 = 0.25f;
        r.angle2 = 0.5f;
        r.angle3 = 0.75f;
        groups[n % 2].push_back(r);
    }
    return CamFileBuilder::groups(groups[0], groups[1]).bytes();
}

/// Builds the reader over the file again and again, reporting the file's bytes.
void readFile(benchmark::State& state, const ScratchFile& file, const std::function<void(const Handle<SubFile>&)>& read)
{
    // Opened once, outside the timed loop: every iteration builds its reader over the same window,
    // and opening the file is not measured.
    const Handle<SubFile> window = file.open();
    for (auto _ : state)
        read(window);
    state.counters["file_MiB"] = double(window->size()) / kMiB;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * window->size());
}

// One factory, built on the first call and shared by the MIP, SRB and 3DO benchmarks. It lives
// until the program ends, so the pointer given to the readers stays valid.
SunnyPaletteFactory& paletteFactory()
{
    static SunnyPaletteFactory factory(unconvertedPalette(false));
    return factory;
}

void n2Mip(benchmark::State& state, BenchSizes sizes)
{
    const std::uint32_t e = sizes.textureExponent;
    // An exponent of 10 passes 1024 and 11, the number of sizes met when halving 1024 down to 1.
    static const std::unique_ptr<ScratchFile> file(new ScratchFile(chainTexture(1u << e, e + 1), "LARGE.MIP"));
    readFile(state, *file, [](const Handle<SubFile>& window) {
        const N2MipFile texture(window, &paletteFactory());
        benchmark::DoNotOptimize(texture.section().get());
    });
}

void gplMip(benchmark::State& state, BenchSizes sizes)
{
    // Here the exponent goes in as it is, since gplTexture takes exponents and not a side in
    // pixels.
    static const std::unique_ptr<ScratchFile> file(new ScratchFile(gplTexture(sizes.textureExponent), "LARGE.M16"));
    readFile(state, *file, [](const Handle<SubFile>& window) {
        GPLMipFile texture(window);
        benchmark::DoNotOptimize(texture.levelCount());
    });
}

void n2Srb(benchmark::State& state, BenchSizes sizes)
{
    const std::uint32_t e = sizes.textureExponent;
    static const std::unique_ptr<ScratchFile> file(new ScratchFile(sprite(1u << e, e + 1), "LARGE.SRB"));
    readFile(state, *file, [](const Handle<SubFile>& window) {
        const N2SrbFile sprite(window, &paletteFactory());
        benchmark::DoNotOptimize(sprite.section().get());
    });
}

void n2Tdo(benchmark::State& state, BenchSizes sizes)
{
    static const std::unique_ptr<ScratchFile> file(new ScratchFile(objectFile(sizes.objectBytes), "LARGE.3DO"));
    readFile(state, *file, [](const Handle<SubFile>& window) {
        const N2TdoFile object(window, &paletteFactory());
        // No result is read from the object, so its address is what keeps its construction from
        // being dropped.
        benchmark::DoNotOptimize(&object);
    });
}

void icr2Trk(benchmark::State& state, BenchSizes sizes)
{
    static const std::unique_ptr<ScratchFile> file(new ScratchFile(trkFile(sizes.trkSections), "LARGE.TRK"));
    readFile(state, *file, [](const Handle<SubFile>& window) {
        const ICR2TrkFile track(window);
        benchmark::DoNotOptimize(track.sectionCount());
    });
    // Reported beside the time so that runs with different section counts can be told apart.
    state.counters["sections"] = sizes.trkSections;
}

void gplCam(benchmark::State& state, BenchSizes sizes)
{
    static const std::unique_ptr<ScratchFile> file(new ScratchFile(camFile(sizes.cameras), "LARGE.CAM"));
    readFile(state, *file, [](const Handle<SubFile>& window) {
        const GPLCamFile cameras(window);
        benchmark::DoNotOptimize(cameras.cameraCount());
    });
    state.counters["cameras"] = sizes.cameras;
}

} // namespace

// The benchmarks run after this function has returned, so each registration keeps its own copy of
// sizes and does not depend on the caller's object.
void registerReaderBenchmarks(const BenchSizes& sizes)
{
    benchmark::RegisterBenchmark("Read/N2MipFile", n2Mip, sizes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Read/GPLMipFile", gplMip, sizes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Read/N2SrbFile", n2Srb, sizes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Read/N2TdoFile", n2Tdo, sizes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Read/ICR2TrkFile", icr2Trk, sizes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Read/GPLCamFile", gplCam, sizes)->Unit(benchmark::kMillisecond);
}
