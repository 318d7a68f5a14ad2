/*
 * Keeps the sprite's stream and reports no attributes and no measures unless a format's own class
 * overrides them.
 */
#include "images/SrbFile.h"

SrbFile::SrbFile(const Handle<SubFile>& stream) : mStream(stream)
{
}

SrbFile::~SrbFile() = default;

std::int32_t SrbFile::attributeCount()
{
    return 0;
}

std::int32_t SrbFile::attribute(std::int32_t)
{
    return 0;
}

std::int32_t SrbFile::measureCount()
{
    return 0;
}

double SrbFile::measure(std::int32_t)
{
    return 0.0;
}
