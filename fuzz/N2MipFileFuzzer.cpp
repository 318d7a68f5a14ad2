// The input is a whole N2 MIP file, coloured by a fixed sunny palette. It is
// read, asked everything and written back; see checkTextureRoundTrip.

#include "fuzz/FuzzScratch.h"
#include "fuzz/SunnyFactory.h"
#include "fuzz/TextureChecks.h"
#include "images/N2MipFile.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SunnyFactory factory;
    const std::string path = FuzzScratch::instance().write("wall.mip", data, size);
    checkTextureRoundTrip(path, data, size, [](const std::string& at) {
        return std::make_unique<N2MipFile>(Handle<SubFile>(new SubFile(at, false)), &factory);
    });
    return 0;
}
