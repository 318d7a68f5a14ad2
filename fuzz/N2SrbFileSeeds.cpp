/*
 * Builds two SRB images for the n2_srb_file target, the second a variation of the first.
 */
#include "fuzz/SeedRegistry.h"
#include "tests/fixtures/N2MipBytes.h"

namespace {

SeedRegistry::Seeds n2SrbFileSeeds()
{
    N2SrbBytes tree;
    tree.worldWidth = 600;
    tree.worldHeight = 900;
    tree.anchorColumn = 4;
    tree.anchorRow = 7;
    tree.lastUsedColumn = 7;
    tree.lastUsedRow = 7;
    tree.mip = N2MipBytes::chain(3, 3, 3, 3, 3);

    // Copied once tree is complete, so only the last used column, now left of anchor column 4, and
    // the image differ.
    N2SrbBytes flag = tree;
    flag.lastUsedColumn = 3;
    flag.mip = N2MipBytes::chain(2, 2, 3, 2, 2);
    return {{"tree", tree.bytes()}, {"flag", flag.bytes()}};
}

const SeedRegistry::Add kAdd("n2_srb_file", &n2SrbFileSeeds);

} // namespace
