#pragma once

#include <cstdint>

/// A bounded reader over a block of bytes already in memory. It does not own
/// the block; the caller keeps it alive while the buffer is used.
class CharBuffer {
public:
    CharBuffer(std::uint32_t size, const void* block);

    /// Copies count bytes from the cursor; XFileRead "CharBuffer" past the end.
    void read(std::uint32_t count, void* destination);
    /// Moves to position (at most size); XFileSeek "CharBuffer" beyond it.
    void seek(std::uint32_t position);
    std::uint32_t position() const { return mPosition; }
    std::uint32_t size() const { return mSize; }

private:
    const unsigned char* mStart;
    const unsigned char* mCursor;
    std::uint32_t mSize;
    std::uint32_t mPosition = 0;
};
