#include "images/GPLMipFile.h"

#include "foundation/XAssumption.h"

namespace {
const char* const kNoPalette = "GPL MIP file no palette";
}

GPLMipFile::GPLMipFile(const Handle<SubFile>& file) : MipFile(file)
{
    file->seek(0);
    mSection.reset(new GPLMipSection(file));
    if (isIndexed() && !mSection->hasColourMap() && !mSection->levelsHavePalettes())
        throw XAssumption(kNoPalette);
}

void GPLMipFile::write()
{
    // Reading left the stream after the last level; the structure starts at 0.
    mStream->seek(0);
    mSection->write();
}
