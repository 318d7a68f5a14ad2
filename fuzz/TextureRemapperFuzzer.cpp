// The input is an N2 MIP structure, remapped in place as conversion remaps
// the textures of a track; see checkRemapRoundTrip.

#include "app/TextureRemapper.h"
#include "fuzz/RemapChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkRemapRoundTrip("WALL.MIP", data, size, [](const Handle<SubFile>& window, const RemapTable& table) {
        window->seek(0);
        remapTexture(window, table);
    });
    return 0;
}
