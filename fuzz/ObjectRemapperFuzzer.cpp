// The input is an N2 3DO file, its colour fields remapped in memory as
// conversion remaps the objects of a track; see checkRemapRoundTrip.

#include "app/remap/ObjectRemapper.h"
#include "fuzz/RemapChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One walk: a malformed object may be left partly remapped, its bytes thrown away.
    checkRemapRoundTrip("WALL.3DO", data, size, [](const ByteWindow& window) { checkObject(window); },
        [](const ByteWindow& window, const RemapTable& table) { remapObject(window, table); }, false);
    return 0;
}
