/*
 * Stores the stream handle that the engine formats' texture classes share.
 */
#include "images/MipFile.h"

MipFile::MipFile(const Handle<SubFile>& stream) : mStream(stream)
{
}

MipFile::~MipFile() = default;
