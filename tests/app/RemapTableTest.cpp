#include "app/remap/RemapTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// Every byte value many times over, in an order that mixes neighbours.
std::vector<unsigned char> mixedBlock(std::size_t size)
{
    std::vector<unsigned char> block(size);
    for (std::size_t i = 0; i < size; ++i)
        block[i] = static_cast<unsigned char>(i * 151 + i / 256);
    return block;
}

RemapTable reversed()
{
    RemapTable table;
    for (std::size_t i = 0; i < RemapTable::kEntryCount; ++i)
        table.set(i, static_cast<std::uint8_t>(255 - i));
    return table;
}

} // namespace

TEST(RemapTableTest, everyByteOfShortAndLongBlocksGoesThroughTheTable)
{
    const RemapTable table = reversed();
    // Short blocks go byte by byte, long ones by steps of 64 or by pairs,
    // with a byte-wise tail: odd lengths and lengths that are not a multiple
    // of 8 or of 64 included.
    for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(63), std::size_t(64), std::size_t(65),
             std::size_t(200), std::size_t(4095), std::size_t(4096),
             std::size_t(4097), std::size_t(65536 + 7), std::size_t(1) << 20}) {
        std::vector<unsigned char> block = mixedBlock(size);
        const std::vector<unsigned char> before = block;
        table.remapBytes(block.data(), block.size());
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(block[i], 255 - before[i]) << "size " << size << " byte " << i;
    }
}

TEST(RemapTableTest, aChangedTableIsUsedForTheNextLongBlock)
{
    // The pair table kept from one table must never serve another.
    RemapTable table = reversed();
    std::vector<unsigned char> block = mixedBlock(10000);
    table.remapBytes(block.data(), block.size());
    table.set(200, 7);
    const RemapTable identity;
    for (const RemapTable* t : std::vector<const RemapTable*>{&table, &identity, &table}) {
        std::vector<unsigned char> again = mixedBlock(10000);
        const std::vector<unsigned char> before = again;
        t->remapBytes(again.data(), again.size());
        for (std::size_t i = 0; i < again.size(); ++i)
            ASSERT_EQ(again[i], (*t)[before[i]]) << i;
    }
}
