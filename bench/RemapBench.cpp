/*
 * Measures remapping speed on bytes already in memory, from the bare table lookup up to whole
 * textures, sprites and objects. Each benchmark gets its table from planTable before the timed
 * loop, so planning is not counted. The remapping works in place: an iteration starts from the
 * bytes the one before it left, not from the original ones. All report bytes processed, which
 * makes their rates comparable.
 */
#include "app/remap/ObjectRemapper.h"
#include "app/remap/ReferencePalette.h"
#include "app/remap/RemapPlan.h"
#include "app/remap/TextureRemapper.h"
#include "bench/Benchmarks.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Returns the table by value, because the plan it comes from is a temporary that ends with this
// statement.
RemapTable planTable()
{
    return RemapPlan(unconvertedPalette(false), ReferencePalette::nascarRacing3()).remapTable();
}

/// The table lookup alone over a block in memory: the speed the texture
/// walk should reach.
void tableOverBlock(benchmark::State& state, BenchSizes sizes)
{
    const RemapTable table = planTable();
    // Widening the first factor makes the product a size_t; in 32 bits a side of 65536 would give
    // 0.
    Bytes block(std::size_t(sizes.levelSide) * sizes.levelSide);
    // 13 is odd, so every run of 256 bytes holds each byte value once and the whole table is used.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = std::uint8_t(i * 13);
    for (auto _ : state) {
        table.remapBytes(block.data(), block.size());
        benchmark::DoNotOptimize(block.data());
        // Makes the compiler treat the block's bytes as read, so that it can't drop the writes of
        // an iteration.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(block.size()));
}

/// The remappers run over files in memory, as the conversion runs them over
/// the blocks it has read: each iteration remaps the same bytes again.
void textureLevel(benchmark::State& state, BenchSizes sizes)
{
    // Static, so the texture is built once however often the library calls this function; the
    // window below only points into it.
    static Bytes bytes = singleLevelTexture(sizes.levelSide);
    const RemapTable table = planTable();
    const ByteWindow window{bytes.data(), std::uint32_t(bytes.size()), "LEVEL.MIP"};
    for (auto _ : state) {
        remapTexture(window, table);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

/// Textures and sprites in the proportions of a track, each member's bytes
/// in memory.
struct MemberMix {
    std::vector<Bytes> members;
    std::vector<ByteWindow> windows;
    std::uint64_t bytes = 0;

    explicit MemberMix(std::uint32_t byteCount)
    {
        // The archive builder is local, so the bytes kept from it are copied into members, which
        // the windows then point into.
        const DatBuilder track = trackArchive(unconvertedPalette(false), byteCount);
        // Reserved whole, so the windows' bytes stay where they are.
        members.reserve(track.memberCount());
        for (std::size_t i = 0; i < track.memberCount(); ++i) {
            const DatBuilder::Entry& entry = track.entry(i);
            const bool isSprite = entry.name.ends_with(".SRB");
            // Only sprites and textures are kept, so members may end up with fewer elements than
            // were reserved.
            if (!isSprite && !entry.name.ends_with(".MIP"))
                continue;
            Bytes& member = members.emplace_back(entry.data);
            // A sprite's window leaves out its first 48 bytes: a .SRB member of 1000 bytes gets a
            // window of 952. A texture is covered from its first byte.
            const std::size_t start = isSprite ? 48 : 0;
            windows.push_back(ByteWindow{member.data() + start, std::uint32_t(member.size() - start), entry.name});
            // Counts the whole member, including the 48 bytes a sprite's window leaves out.
            bytes += member.size();
        }
    }
};

void textureMix(benchmark::State& state, BenchSizes sizes)
{
    // A quarter of the track size is asked for. The mix is built on the first call and kept for
    // later ones.
    static const std::unique_ptr<MemberMix> mix(new MemberMix(sizes.trackBytes / 4));
    const RemapTable table = planTable();
    for (auto _ : state) {
        // One iteration is a pass over all the windows, matching the byte total used for the rate.
        for (const ByteWindow& window : mix->windows)
            remapTexture(window, table);
        benchmark::ClobberMemory();
    }
    state.counters["members"] = double(mix->windows.size());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(mix->bytes));
}

void object(benchmark::State& state, BenchSizes sizes)
{
    static Bytes bytes = objectFile(sizes.objectBytes);
    const RemapTable table = planTable();
    const ByteWindow window{bytes.data(), std::uint32_t(bytes.size()), "LARGE.3DO"};
    for (auto _ : state) {
        remapObject(window, table);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

} // namespace

void registerRemapBenchmarks(const BenchSizes& sizes)
{
    benchmark::RegisterBenchmark("RemapTable/BlockInMemory", tableOverBlock, sizes);
    benchmark::RegisterBenchmark("RemapTexture/Level", textureLevel, sizes);
    benchmark::RegisterBenchmark("RemapTexture/MemberMix", textureMix, sizes);
    benchmark::RegisterBenchmark("RemapObject/Large", object, sizes);
}
