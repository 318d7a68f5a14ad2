/*
 * Holds the longer reads of the bounded reader and the throws that its inline read and seek share.
 */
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

void CharBuffer::readBlock(std::uint32_t count, void* destination)
{
    // mPosition never exceeds mSize, so the subtraction cannot wrap, whereas mPosition + count
    // could.
    if (count > mSize - mPosition)
        failRead();
    std::memcpy(destination, mCursor, count);
    mCursor += count;
    mPosition += count;
}

void CharBuffer::failRead()
{
    throw XFileRead(kName);
}

void CharBuffer::failSeek()
{
    throw XFileSeek(kName);
}
