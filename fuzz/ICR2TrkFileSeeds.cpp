#include "fuzz/SeedRegistry.h"
#include "tests/fixtures/TrkFileBuilder.h"

namespace {

SeedRegistry::Seeds trkFileSeeds()
{
    TrkFileBuilder straight(1);
    straight.addSection(1, 1000);
    straight.finish();

    // Three lines over a straight, a curve and a straight, with surface
    // boundaries and objects, so every table of the file is present.
    TrkFileBuilder oval(3);
    oval.lineOffsets = {-200, 0, 200};
    oval.addSection(1, 5000, 3, {{1, 2, 3, 4, 5}});
    TrkFileBuilder::Section& curve = oval.addSection(2, 8000, 2, {{6, 7, 8, 9, 10}, {11, 12, 0x40000000, 14, 15}});
    curve.values = {3000, 3200, 0x20000000, 0x07070707, 0};
    oval.addSection(1, 5000, 4);
    oval.finish();
    return {{"straight", straight.bytes()}, {"oval", oval.bytes()}};
}

const SeedRegistry::Add kAdd("icr2_trk_file", &trkFileSeeds);

} // namespace
