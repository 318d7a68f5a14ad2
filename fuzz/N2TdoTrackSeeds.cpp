#include "fuzz/EveryRecordObject.h"
#include "fuzz/SeedRegistry.h"
#include "tests/fixtures/TdoBytes.h"

using tdobytes::record;

namespace {

constexpr std::uint32_t kNull = 0xFFFFFFFF;

Bytes seed(std::uint8_t selector, const Bytes& file)
{
    Bytes bytes{selector};
    bytes.insert(bytes.end(), file.begin(), file.end());
    return bytes;
}

Bytes vertices(std::uint32_t count)
{
    Bytes bytes;
    for (std::uint32_t i = 0; i < count; ++i)
        for (std::uint32_t word : {i, 100 * i, 200 + i, 3000 - i})
            for (int b = 0; b < 4; ++b)
                bytes.push_back(std::uint8_t(word >> (8 * b)));
    return bytes;
}

const Bytes kStrings{'w', 'a', 'l', 'l', 0, 't', 'r', 'e', 'e', 0, 'c', 'a', 'r', 0};

/// An object of every kind that names a file: a list (key 4) of a texture
/// over a textured polygon, a sprite, an external object and a line.
Bytes namingObject()
{
    const Bytes prim = tdobytes::primitives(4, {
        record(4, {4, 29, 46, 63, 76}),
        record(5, {101, 1, 0}),
        record(3, {0, 5, 0}),
        record(14, {10, 0}),
        record(21, {0, 7, 2, 0, 1}),
        record(2, {1, 9, 3, 0, 1, 2, 0x00000000, 0x001F003F, 0x0010000A}),
    });
    return tdobytes::file({{"PREP", vertices(4), {}}, {"STRN", kStrings, {}}, {"NORM", Bytes(8, 0), {}}, {"PRIM", prim, {}}});
}

/// A track's main object file: the root's list (key 4) of the index (a
/// number list) and one section of seven null children and its link.
Bytes mainObject()
{
    const Bytes prim = tdobytes::primitives(4, {
        record(4, {2, 21, 38}),
        record(16, {2, 0, 1}),
        record(4, {8, kNull, kNull, kNull, kNull, kNull, kNull, 104, 79}),
        record(16, {4, 1, 2, 3, 4}),
        record(5, {121, 5, 0, 3}),
        record(2, {3, 11, 3, 0, 1, 2, 0, 0x001F003F, 0x0010000A, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000}),
    });
    return tdobytes::file({{"PREP", vertices(3), {}}, {"STRN", kStrings, {}}, {"PRIM", prim, {}}});
}

SeedRegistry::Seeds tdoFileSeeds()
{
    return {
        {"naming", seed(1, namingObject())},
        {"main", seed(0, mainObject())},
        {"every-record", seed(1, everyRecordObject())},
        {"null-root", seed(1, tdobytes::file({{"PRIM", tdobytes::primitives(kNull, {}), {}}}))},
    };
}

const SeedRegistry::Add kAdd("n2_tdo_track", &tdoFileSeeds);

} // namespace
