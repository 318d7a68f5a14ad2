/*
 * Builds two camera files, one with a single camera and one with several, for the gpl_cam_file
 * target.
 */
#include "fuzz/SeedRegistry.h"
#include "tests/fixtures/CamFileBuilder.h"

namespace {

CamRecord camera(float x, std::uint32_t flag)
{
    // All three coordinates follow from x, so cameras given different x stay distinguishable: 3
    // gives y 4 and z 5.
    CamRecord r;
    r.x = x;
    r.y = x + 1;
    r.z = x + 2;
    r.scale = 1.5f;
    r.flag = flag;
    r.angle1 = 0.5f;
    r.measure3 = 7;
    return r;
}

SeedRegistry::Seeds camFileSeeds()
{
    return {
        {"single", CamFileBuilder::groups({}, {}, camera(0, 0)).bytes()},
        {"groups", CamFileBuilder::groups({camera(1, 1), camera(2, 0)}, {camera(3, 0x100)}, camera(4, 0)).bytes()},
    };
}

const SeedRegistry::Add kAdd("gpl_cam_file", &camFileSeeds);

} // namespace
