/*
 * Writes one generated PCX to the scratch directory on construction and keeps a single PcxFile
 * open over it, so each successful openPcx shares the same object and its state.
 */
#include "fuzz/SunnyFactory.h"

#include "archive/DatFile.h"
#include "foundation/DirectoryPath.h"
#include "foundation/XAssumption.h"
#include "fuzz/FuzzScratch.h"
#include "images/PcxFile.h"
#include "tests/fixtures/PcxBytes.h"

namespace {
const char* const kNotFound = "N2 subfile not found";
}

SunnyFactory::SunnyFactory()
{
    const std::string path = FuzzScratch::instance().write("fixed-sunny.pcx", pcxBytes(samplePalette(1)));
    mSunny.reset(new PcxFile(Handle<SubFile>(new SubFile(path, false))));
}

// Defined here, where PcxFile.h is included, so that the handle is released with the full type in
// view.
SunnyFactory::~SunnyFactory() = default;

Handle<FileFactory> SunnyFactory::cloneForDirectory(const DirectoryPath&)
{
    throw XAssumption("SunnyFactory cannot be cloned");
}

Handle<DatFile> SunnyFactory::datFile()
{
    return Handle<DatFile>();
}

Handle<PcxFile> SunnyFactory::openPcx(const std::string& name)
{
    // The match is exact: "SUNNY" or "sunny.pcx" is refused too.
    if (name != "sunny")
        throw XAssumption(kNotFound);
    return mSunny;
}

DirectoryPath SunnyFactory::directory()
{
    return DirectoryPath(FuzzScratch::instance().directory());
}

bool SunnyFactory::canHandleDirectory(const DirectoryPath&)
{
    return false;
}
