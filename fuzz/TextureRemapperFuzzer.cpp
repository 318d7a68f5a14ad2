// The input is an N2 MIP structure, remapped in memory as conversion remaps
// the textures of a track; see checkRemapRoundTrip.

#include "app/remap/TextureRemapper.h"
#include "fuzz/RemapChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkRemapRoundTrip("WALL.MIP", data, size, [](const ByteWindow& window) { checkTexture(window); },
        [](const ByteWindow& window, const RemapTable& table) { remapTexture(window, table); }, true);
    return 0;
}
