/*
 * Builds four small N2 MIP textures for the n2_mip_file target.
 */
#include "fuzz/SeedRegistry.h"
#include "tests/fixtures/N2MipBytes.h"

namespace {

SeedRegistry::Seeds n2MipFileSeeds()
{
    N2MipBytes padded = N2MipBytes::chain(2, 3, 2, 2, 2);
    // Clearing the rows along with the new width drops those chain() made for the earlier one.
    padded.levels[0].widthInBytes = 12;
    padded.levels[0].rows.clear();
    padded.averageColourIndex = 17;
    return {
        {"opaque", N2MipBytes::chain(2, 3, 3, 4, 2).bytes()},
        {"transparent", N2MipBytes::chain(3, 2, 1, 2, 3).bytes()},
        {"four-bit", N2MipBytes::chain(1, 3, 2, 3, 1).bytes()},
        {"padded-rows", padded.bytes()},
    };
}

const SeedRegistry::Add kAdd("n2_mip_file", &n2MipFileSeeds);

} // namespace
