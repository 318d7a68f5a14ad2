#include "app/remap/RemapTable.h"

#include <cstring>
#include <memory>
#include <vector>

// 64 bytes a step through the whole table held in registers, where the
// processor has AVX-512 VBMI. Not in the Windows build: its compiler does not
// align the stack for the wide registers it may spill there.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
#define CORVANE_REMAP_VBMI 1
#include <immintrin.h>
#endif

namespace {

/// Blocks from this length on are worth a pair table: building one takes
/// about as long as looking up 64 KiB byte by byte, and a conversion builds
/// it once for all its textures.
constexpr std::size_t kPairBlockMinimum = 4096;

/// The table of byte pairs for one remap table: entry p holds the two bytes
/// of p, in memory order, each replaced through the table. A pixel block
/// then takes one lookup per two bytes.
struct PairTable {
    std::array<std::uint8_t, RemapTable::kEntryCount> source;
    std::vector<std::uint16_t> pairs;
};

const std::uint16_t* pairTableFor(const std::array<std::uint8_t, RemapTable::kEntryCount>& entries)
{
    thread_local std::unique_ptr<PairTable> cached;
    if (cached == nullptr || cached->source != entries) {
        if (cached == nullptr)
            cached.reset(new PairTable{entries, std::vector<std::uint16_t>(1u << 16)});
        cached->source = entries;
        for (std::uint32_t p = 0; p < (1u << 16); ++p) {
            const std::uint16_t in = std::uint16_t(p);
            unsigned char pair[2];
            std::memcpy(pair, &in, 2);
            pair[0] = entries[pair[0]];
            pair[1] = entries[pair[1]];
            std::memcpy(&cached->pairs[p], pair, 2);
        }
    }
    return cached->pairs.data();
}

#ifdef CORVANE_REMAP_VBMI
/// Whether the processor and the system run AVX-512 VBMI code.
bool hasVbmi()
{
    static const bool kHas = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
            && __builtin_cpu_supports("avx512vbmi");
    }();
    return kHas;
}

/// Replaces the bytes of whole steps of 64 and returns how many it replaced:
/// a two-register permute looks up the low seven bits of each byte in each
/// half of the table, the top bit chooses the half.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) std::size_t remapSteps(
    const std::uint8_t* table, unsigned char* bytes, std::size_t count)
{
    const __m512i low0 = _mm512_loadu_si512(table);
    const __m512i low1 = _mm512_loadu_si512(table + 64);
    const __m512i high0 = _mm512_loadu_si512(table + 128);
    const __m512i high1 = _mm512_loadu_si512(table + 192);
    std::size_t i = 0;
    for (; count - i >= 64; i += 64) {
        const __m512i in = _mm512_loadu_si512(bytes + i);
        const __m512i low = _mm512_permutex2var_epi8(low0, in, low1);
        const __m512i high = _mm512_permutex2var_epi8(high0, in, high1);
        _mm512_storeu_si512(bytes + i, _mm512_mask_blend_epi8(_mm512_movepi8_mask(in), low, high));
    }
    return i;
}
#endif

} // namespace

RemapTable::RemapTable()
{
    for (std::size_t i = 0; i < kEntryCount; ++i)
        mEntries[i] = std::uint8_t(i);
}

void RemapTable::remapBytes(unsigned char* bytes, std::size_t count) const
{
    std::size_t i = 0;
#ifdef CORVANE_REMAP_VBMI
    if (count >= 64 && hasVbmi())
        i = remapSteps(mEntries.data(), bytes, count);
    else
#endif
    if (count >= kPairBlockMinimum) {
        const std::uint16_t* pairs = pairTableFor(mEntries);
        // Four independent lookups per step keep the loads in flight.
        for (; count - i >= 8; i += 8) {
            std::uint16_t words[4];
            std::memcpy(words, bytes + i, 8);
            words[0] = pairs[words[0]];
            words[1] = pairs[words[1]];
            words[2] = pairs[words[2]];
            words[3] = pairs[words[3]];
            std::memcpy(bytes + i, words, 8);
        }
    }
    const std::uint8_t* table = mEntries.data();
    for (; i < count; ++i)
        bytes[i] = table[bytes[i]];
}
