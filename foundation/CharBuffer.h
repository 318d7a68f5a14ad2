#pragma once

#include <cstdint>
#include <cstring>

/// A bounded reader over a block of bytes already in memory. It does not own
/// the block; the caller keeps it alive while the buffer is used.
class CharBuffer {
public:
    CharBuffer(std::uint32_t size, const void* block);

    /// Copies count bytes from the cursor; XFileRead "CharBuffer" past the end.
    /// Inline for the few bytes at a time of a walk over a file's records.
    void read(std::uint32_t count, void* destination)
    {
        if (count > kInlineRead) {
            readBlock(count, destination);
            return;
        }
        if (count > mSize - mPosition)
            failRead();
        if (count == 0)
            return;
        std::memcpy(destination, mCursor, count);
        mCursor += count;
        mPosition += count;
    }
    /// Moves to position (at most size); XFileSeek "CharBuffer" beyond it.
    void seek(std::uint32_t position)
    {
        if (position > mSize)
            failSeek();
        mPosition = position;
        mCursor = mStart + position;
    }
    std::uint32_t position() const { return mPosition; }
    std::uint32_t size() const { return mSize; }

private:
    static constexpr std::uint32_t kInlineRead = 16;

    void readBlock(std::uint32_t count, void* destination);
    [[noreturn]] static void failRead();
    [[noreturn]] static void failSeek();

    const unsigned char* mStart;
    const unsigned char* mCursor;
    std::uint32_t mSize;
    std::uint32_t mPosition = 0;
};
