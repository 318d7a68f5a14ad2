#include "app/RemapTable.h"

#include <cstring>
#include <memory>
#include <vector>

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

} // namespace

RemapTable::RemapTable()
{
    for (std::size_t i = 0; i < kEntryCount; ++i)
        mEntries[i] = std::uint8_t(i);
}

void RemapTable::remapBytes(unsigned char* bytes, std::size_t count) const
{
    std::size_t i = 0;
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
