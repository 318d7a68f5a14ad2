/*
 * Registers a whole PCX and a bare palette, the part PcxFileFuzzer.cpp needs to load.
 */
#include "fuzz/SeedRegistry.h"
#include "tests/fixtures/PcxBytes.h"

namespace {

SeedRegistry::Seeds pcxFileSeeds()
{
    return {
        {"sunny", pcxBytes(samplePalette(1))},
        {"palette-only", paletteBytes(samplePalette(2))},
    };
}

const SeedRegistry::Add kAdd("pcx_file", &pcxFileSeeds);

} // namespace
