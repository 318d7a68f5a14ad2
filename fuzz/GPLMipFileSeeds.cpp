/*
 * Builds three GPL MIP textures that differ in where their colours come from: one map for the
 * whole texture, a map in each level, or colour words in the pixels.
 */
#include "fuzz/SeedRegistry.h"
#include "tests/fixtures/GPLMipFileBuilder.h"

namespace {

std::vector<Colour> ramp(std::size_t count)
{
    // Sixteen is the largest count at which red and green do not wrap: entry 15 is 240, 15, 75.
    std::vector<Colour> colours;
    for (std::size_t i = 0; i < count; ++i)
        colours.push_back(Colour(std::uint8_t(i * 16), std::uint8_t(255 - i * 16), std::uint8_t(i * 5), 255));
    return colours;
}

SeedRegistry::Seeds gplMipFileSeeds()
{
    GPLMipFileBuilder shared = GPLMipFileBuilder::texture(0, 3, 2, 3);
    shared.colourMap = ramp(16);
    // The remainder keeps each index inside the map's 16 entries.
    for (GPLMipFileBuilder::Level& l : shared.levels)
        for (std::uint32_t r = 0; r < l.height; ++r)
            for (std::uint32_t c = 0; c < l.width; ++c)
                l.setIndex(r, c, std::uint8_t((r + c) % 16));

    GPLMipFileBuilder own = GPLMipFileBuilder::texture(1, 2, 2, 2);
    for (GPLMipFileBuilder::Level& l : own.levels)
        l.colourMap = ramp(4);

    GPLMipFileBuilder direct = GPLMipFileBuilder::texture(3, 2, 3, 3);
    direct.average = Colour(248, 0, 0, 255);
    // Row and column fill separate bits while below 64 and 32: row 2, column 3 gives 0xF843.
    for (GPLMipFileBuilder::Level& l : direct.levels)
        for (std::uint32_t r = 0; r < l.height; ++r)
            for (std::uint32_t c = 0; c < l.width; ++c)
                l.setWord(r, c, std::uint16_t(0xF800 | (r << 5) | c));
    return {{"shared-map", shared.bytes()}, {"level-maps", own.bytes()}, {"direct", direct.bytes()}};
}

const SeedRegistry::Add kAdd("gpl_mip_file", &gplMipFileSeeds);

} // namespace
