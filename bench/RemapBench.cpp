#include "app/ObjectRemapper.h"
#include "app/ReferencePalette.h"
#include "app/RemapPlan.h"
#include "app/TextureRemapper.h"
#include "archive/DatFile.h"
#include "bench/Benchmarks.h"
#include "tests/fixtures/ScratchFile.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

RemapTable planTable()
{
    return RemapPlan(unconvertedPalette(false), ReferencePalette::nascarRacing3()).remapTable();
}

/// The table lookup alone over a block in memory: the speed the texture
/// walk should reach.
void tableOverBlock(benchmark::State& state, BenchSizes sizes)
{
    const RemapTable table = planTable();
    Bytes block(std::size_t(sizes.levelSide) * sizes.levelSide);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = std::uint8_t(i * 13);
    for (auto _ : state) {
        table.remapBytes(block.data(), block.size());
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(block.size()));
}

void textureLevel(benchmark::State& state, BenchSizes sizes)
{
    static const std::unique_ptr<ScratchFile> file(new ScratchFile(singleLevelTexture(sizes.levelSide), "LEVEL.MIP"));
    const RemapTable table = planTable();
    const Handle<SubFile> window = file->open();
    for (auto _ : state) {
        window->seek(0);
        remapTexture(window, table);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * window->size());
}

/// Textures and sprites in the proportions of a track, in one archive.
struct MemberMix {
    TemporaryDirectory directory;
    std::string path;
    std::uint64_t bytes = 0;

    explicit MemberMix(std::uint32_t byteCount)
    {
        const DatBuilder track = trackArchive(unconvertedPalette(false), byteCount);
        DatBuilder mix;
        for (std::size_t i = 0; i < track.memberCount(); ++i) {
            const DatBuilder::Entry& entry = track.entry(i);
            if (entry.name.ends_with(".MIP") || entry.name.ends_with(".SRB")) {
                mix.add(entry.name, entry.data);
                bytes += entry.data.size();
            }
        }
        path = directory.pathOf("MIX.DAT");
        mix.writeTo(path);
    }
};

void textureMix(benchmark::State& state, BenchSizes sizes)
{
    static const std::unique_ptr<MemberMix> mix(new MemberMix(sizes.trackBytes / 4));
    const RemapTable table = planTable();
    const DatFile archive(mix->path, true);
    for (auto _ : state) {
        for (std::uint32_t i = 0; i < archive.memberCount(); ++i) {
            const Handle<SubFile> member = archive.member(i);
            member->seek(member->extension() == "SRB" ? 48 : 0);
            remapTexture(member, table);
        }
    }
    state.counters["members"] = archive.memberCount();
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(mix->bytes));
}

void object(benchmark::State& state, BenchSizes sizes)
{
    static const std::unique_ptr<ScratchFile> file(new ScratchFile(objectFile(sizes.objectBytes), "LARGE.3DO"));
    const RemapTable table = planTable();
    const Handle<SubFile> window = file->open();
    for (auto _ : state) {
        window->seek(0);
        remapObject(window, table);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * window->size());
}

} // namespace

void registerRemapBenchmarks(const BenchSizes& sizes)
{
    benchmark::RegisterBenchmark("RemapTable/BlockInMemory", tableOverBlock, sizes);
    benchmark::RegisterBenchmark("RemapTexture/Level", textureLevel, sizes);
    benchmark::RegisterBenchmark("RemapTexture/MemberMix", textureMix, sizes);
    benchmark::RegisterBenchmark("RemapObject/Large", object, sizes);
}
