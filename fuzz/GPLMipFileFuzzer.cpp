// The input is a whole GPL MIP texture with its own colour maps. It is read,
// asked everything and written back; see checkTextureRoundTrip.

#include "fuzz/FuzzScratch.h"
#include "fuzz/TextureChecks.h"
#include "images/GPLMipFile.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzScratch::instance().write("wall.m16", data, size);
    checkTextureRoundTrip(path, data, size, [](const std::string& at) {
        return std::make_unique<GPLMipFile>(Handle<SubFile>(new SubFile(at, false)));
    });
    return 0;
}
