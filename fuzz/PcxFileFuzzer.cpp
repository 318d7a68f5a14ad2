// The input is a whole PCX file. Its palette is loaded and saved unchanged,
// which must rewrite the file byte for byte as it was.

#include "fuzz/AcceptOwnErrors.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratch.h"
#include "images/PcxFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzScratch::instance().write("sunny.pcx", data, size);
    const bool loaded = acceptOwnErrors([&] {
        PcxFile pcx(Handle<SubFile>(new SubFile(path, false)));
        const Handle<Palette> palette = pcx.paletteHandle();
        FUZZ_CHECK(palette->size() == 256);
        FUZZ_CHECK(pcx.palette() == palette);
        pcx.savePalette();
    });
    FUZZ_CHECK(loaded == (size >= 768));
    const std::vector<unsigned char> after = FuzzScratch::read(path);
    FUZZ_CHECK(after.size() == size && std::equal(after.begin(), after.end(), data));
    return 0;
}
