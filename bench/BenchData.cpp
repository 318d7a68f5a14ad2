/*
 * Generates the benchmarks' input in memory: palettes, textures, sprites, 3D objects and whole
 * track archives, scaled by the sizes passed in. chainTexture, sprite and objectFile feed
 * trackArchive, which fills an archive towards a byte budget; scannedTrackArchive instead aims at
 * a number of members with small contents. Values come from fixed arithmetic rather than a random
 * source, so runs can be compared.
 */
#include "bench/BenchData.h"

#include "app/remap/ReferencePalette.h"
#include "tests/fixtures/ByteAppender.h"
#include "tests/fixtures/N2MipBytes.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/TdoBytes.h"

#include <cstdio>
#include <map>
#include <vector>

BenchSizes BenchSizes::quick()
{
    BenchSizes sizes;
    sizes.levelSide = 64;
    sizes.objectBytes = 64u << 10;
    sizes.trackBytes = 1u << 20;
    sizes.trackCount = 20;
    sizes.textureExponent = 6;
    sizes.trkSections = 100;
    sizes.cameras = 100;
    return sizes;
}

// The reference palette rotated by seed places: with seed 1, entry 0 takes reference colour 1 and
// entry 255 wraps round to colour 0.
Palette unconvertedPalette(bool legends, unsigned seed)
{
    const ReferencePalette& reference = legends ? ReferencePalette::nascarLegends() : ReferencePalette::nascarRacing3();
    Palette palette(256);
    for (std::size_t i = 0; i < 256; ++i)
        palette.setColourAt(i, reference.colour((i + seed) % 256));
    return palette;
}

Bytes singleLevelTexture(std::uint32_t side)
{
    // Asked for no levels, because the exponents are filled in and the single level is appended
    // below.
    N2MipBytes mip = N2MipBytes::chain(2, 0, 0, 0, 2);
    std::uint32_t exponent = 0;
    // Finds the smallest power of two not below side: 64 gives 6, 100 gives 7.
    while ((1u << exponent) < side)
        ++exponent;
    mip.widthExponent = exponent;
    mip.heightExponent = exponent;
    mip.averageColourIndex = 100;
    Bytes indices(std::size_t(side) * side);
    // The cast keeps the low eight bits: at side 64, pixel 64 is 448 + 1 = 449, stored as 193.
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = std::uint8_t(i * 7 + i / side);
    mip.levels.push_back(N2BitmapBytes::indexed(2, side, side, indices));
    return mip.bytes();
}

Bytes chainTexture(std::uint32_t side, std::uint32_t levels)
{
    std::uint32_t exponent = 0;
    while ((1u << exponent) < side)
        ++exponent;
    N2MipBytes mip = N2MipBytes::chain(2, exponent, exponent, levels, 2);
    mip.averageColourIndex = 100;
    return mip.bytes();
}

Bytes sprite(std::uint32_t side, std::uint32_t levels)
{
    std::uint32_t exponent = 0;
    while ((1u << exponent) < side)
        ++exponent;
    N2SrbBytes srb;
    srb.worldWidth = 6000;
    srb.worldHeight = 3000;
    // The anchor is the middle of the last row: for side 64, column 32 of row 63.
    srb.anchorColumn = std::int32_t(side / 2);
    srb.anchorRow = std::int32_t(side - 1);
    srb.lastUsedColumn = std::int32_t(side - 1);
    srb.lastUsedRow = std::int32_t(side - 1);
    srb.mip = N2MipBytes::chain(2, exponent, exponent, levels, 2);
    srb.mip->averageColourIndex = 60;
    return srb.bytes();
}

// Grows in whole groups of 256 leaves until the estimated size reaches byteCount, so the last
// group may overshoot it. The vertices alone take 4096 × 16 = 65,536 bytes whatever byteCount is.
Bytes objectFile(std::uint32_t byteCount)
{
    constexpr std::uint32_t kVertexCount = 4096;
    constexpr std::uint32_t kGroupSize = 256;

    Bytes vertices;
    ByteAppender prep(vertices);
    // A grid of 64 by 64 points; vertex 65, for example, gets 1000, 50 and 4200.
    for (std::uint32_t i = 0; i < kVertexCount; ++i) {
        prep.u32(i);
        prep.s32(std::int32_t(i % 64) * 1000);
        prep.s32(std::int32_t(i / 64) * 50);
        prep.s32(std::int32_t(i % 17) * 300);
    }
    const std::string name = "OBJECT";
    Bytes strings(name.begin(), name.end());
    strings.push_back(0);

    // Keys are offsets within the primitive data; the root word comes first.
    std::vector<std::vector<unsigned char>> records;
    std::uint32_t offset = 4;
    // Returns the offset the record will have, so children must be added before the record that
    // lists them, and the records must keep this order in the file.
    const auto add = [&](std::vector<unsigned char> record) {
        const std::uint32_t key = offset;
        offset += std::uint32_t(record.size());
        records.push_back(std::move(record));
        return key;
    };
    const std::uint32_t fixed = 12 + 12 + std::uint32_t(vertices.size()) + 12 + 8 + 12 + 4;
    std::vector<std::uint32_t> planes;
    std::uint32_t leaf = 0;
    // Each group: its leaves, an object list over them, a plane over the list.
    while (fixed + offset + 9 + 4 * planes.size() < byteCount) {
        std::vector<std::uint32_t> list{kGroupSize};
        for (std::uint32_t k = 0; k < kGroupSize; ++k, ++leaf) {
            const std::uint32_t colour = leaf % 256;
            // At most 4091, so v + 3 stays within the 4096 vertices.
            const std::uint32_t v = leaf % (kVertexCount - 4);
            if (leaf % 8 == 7)
                list.push_back(add(tdobytes::record(21, {0, colour, 2, v, v + 1})));
            else
                list.push_back(add(tdobytes::record(2, {0, colour, 4, v, v + 1, v + 2, v + 3})));
        }
        const std::uint32_t group = add(tdobytes::record(4, list));
        planes.push_back(add(tdobytes::record(6, {0, 1 << 16, 0, 0, 0, group})));
    }
    // Like each group's list, this starts with its entry count, followed by the keys.
    std::vector<std::uint32_t> top{std::uint32_t(planes.size())};
    top.insert(top.end(), planes.begin(), planes.end());
    const std::uint32_t root = add(tdobytes::record(4, top));

    return tdobytes::file({
        {"PREP", vertices, {}},
        {"STRN", strings, {}},
        {"PRIM", tdobytes::primitives(root, records), {}},
    });
}

namespace {

// The remainder holds the number to four digits so the name fits the buffer; 10000 gives 0000
// again.
std::string numbered(const char* prefix, unsigned number, const char* extension)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s%04u.%s", prefix, number % 10000, extension);
    return name;
}

} // namespace

// The limits in the loops are running totals over everything added so far, not shares of one kind.
// A loop whose limit is already passed adds nothing, and the last member added may overshoot. Only
// member contents are counted.
DatBuilder trackArchive(const Palette& palette, std::uint32_t byteCount)
{
    DatBuilder archive;
    std::uint64_t total = 0;
    const auto add = [&](const std::string& name, const Bytes& bytes) {
        archive.add(name, bytes);
        total += bytes.size();
    };
    const auto share = [&](double fraction) { return std::uint64_t(byteCount * fraction); };

    // Pictures: the palettes the conversion rewrites.
    const std::size_t pictureBytes = std::size_t(share(0.01));
    add("CLOUDY.PCX", pcxBytes(palette, pictureBytes));
    add("NIGHT.PCX", pcxBytes(palette, pictureBytes / 2));
    add("SUNNY.PCX", pcxBytes(palette, pictureBytes));
    add("TITLE.PCX", pcxBytes(palette, pictureBytes));

    // The track's main object and the scenery objects.
    add("TRACK.3DO", objectFile(std::uint32_t(share(0.15))));
    // Above a budget of 5 MiB the 256 KiB cap applies, so bigger tracks get more scenery objects,
    // not bigger ones.
    const Bytes scenery = objectFile(std::uint32_t(std::min<std::uint64_t>(256u << 10, share(0.05))));
    for (unsigned n = 0; total < share(0.30); ++n)
        add(numbered("OBJ", n, "3DO"), scenery);

    const Bytes banner = sprite(64, 7);
    for (unsigned n = 0; total < share(0.35); ++n)
        add(numbered("SPR", n, "SRB"), banner);

    add("TRACK.TXT", Bytes(2048, 'x'));
    add("CARSET.LP", Bytes(8192, 0x5A));

    // Textures of the sizes tracks use, each with five levels.
    const std::uint32_t sides[] = {256, 128, 128, 64, 64, 64, 32, 512};
    // Each distinct side is built once and reused; the repeats in sides only weight the mix, three
    // textures in eight being 64 wide.
    std::map<std::uint32_t, Bytes> textures;
    for (std::uint32_t side : sides)
        textures[side] = chainTexture(side, 5);
    for (unsigned n = 0; total < byteCount; ++n)
        add(numbered("TEX", n, "MIP"), textures[sides[n % std::size(sides)]]);
    return archive;
}

DatBuilder scannedTrackArchive(const Palette& palette, std::uint32_t memberCount)
{
    DatBuilder archive;
    const Bytes stub(64, 0x11);
    // Added first because N2FileFactory's recognition is decided by the first 3DO member it meets.
    archive.add("TRACK.3DO", tdoIdStub(64));
    for (std::uint32_t n = 0; archive.memberCount() + 1 < memberCount; ++n) {
        // Puts the palette picture amid the stubs: for a memberCount of 100 it is added at n = 50,
        // after 51 other members.
        if (n == memberCount / 2)
            archive.add("SUNNY.PCX", pcxBytes(palette, 4096));
        else
            archive.add(numbered("TEX", n, n % 5 == 0 ? "SRB" : "MIP"), stub);
    }
    return archive;
}
