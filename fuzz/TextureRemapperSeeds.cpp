/*
 * Registers four bare MIP structures for remap_texture, without a selector byte, since the whole
 * input is the texture.
 */
#include "fuzz/SeedRegistry.h"
#include "tests/fixtures/N2MipBytes.h"

namespace {

SeedRegistry::Seeds textureRemapperSeeds()
{
    N2MipBytes mixed = N2MipBytes::chain(2, 3, 3, 3, 2);
    // Needs a chain of at least three levels: level 1 becomes indexed, its 4 by 4 pixels filling
    // 16 bytes.
    mixed.levels[1] = N2BitmapBytes::indexed(1, 4, 4, Bytes(16, 5));
    mixed.levels[2].widthInBytes = 8;
    mixed.levels[2].rows.clear();
    mixed.averageColourIndex = 200;
    return {
        {"opaque", N2MipBytes::chain(2, 3, 2, 4, 2).bytes()},
        {"transparent", N2MipBytes::chain(3, 2, 2, 2, 3).bytes()},
        {"mixed-levels", mixed.bytes()},
        {"no-levels", N2MipBytes::chain(2, 1, 1, 0, 2).bytes()},
    };
}

const SeedRegistry::Add kAdd("remap_texture", &textureRemapperSeeds);

} // namespace
