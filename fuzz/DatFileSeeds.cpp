/*
 * Builds an empty, a track and a mixed archive as seeds for the dat_file target.
 */
#include "fuzz/SeedRegistry.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/PcxBytes.h"

namespace {

SeedRegistry::Seeds datFileSeeds()
{
    // Two names differ only in case, so a lookup that ignores case meets two candidates; one
    // member has no bytes and one name is 12 characters long.
    DatBuilder several;
    several.add("SUNNY.PCX", pcxBytes(samplePalette(3)))
        .add("wall.mip", Bytes(40, 0x11))
        .add("EMPTY.SRB", Bytes())
        .add("TWELVECHARS.", Bytes(5, 0x22))
        .add("sunny.pcx", Bytes(3, 0x33));
    return {
        {"empty", DatBuilder().bytes()},
        {"track", n2TrackArchive(samplePalette(1)).bytes()},
        {"several", several.bytes()},
    };
}

const SeedRegistry::Add kAdd("dat_file", &datFileSeeds);

} // namespace
