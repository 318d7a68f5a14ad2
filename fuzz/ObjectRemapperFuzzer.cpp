// The input is an N2 3DO file, its colour fields remapped in place as
// conversion remaps the objects of a track; see checkRemapRoundTrip.

#include "app/ObjectRemapper.h"
#include "fuzz/RemapChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkRemapRoundTrip("WALL.3DO", data, size, [](const Handle<SubFile>& window, const RemapTable& table) {
        window->seek(0);
        remapObject(window, table);
    });
    return 0;
}
