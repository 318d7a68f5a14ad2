#include "foundation/CharBuffer.h"

#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"

#include <cstring>

namespace {
const char* const kName = "CharBuffer";
}

CharBuffer::CharBuffer(std::uint32_t size, const void* block)
    : mStart(static_cast<const unsigned char*>(block)), mCursor(mStart), mSize(size)
{
}

void CharBuffer::read(std::uint32_t count, void* destination)
{
    if (count > mSize - mPosition)
        throw XFileRead(kName);
    if (count == 0)
        return;
    std::memcpy(destination, mCursor, count);
    mCursor += count;
    mPosition += count;
}

void CharBuffer::seek(std::uint32_t position)
{
    if (position > mSize)
        throw XFileSeek(kName);
    mPosition = position;
    mCursor = mStart + position;
}
