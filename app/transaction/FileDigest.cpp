/*
 * Wraps XXH3's streaming state, kept behind a pointer so that users of the header need no
 * xxhash.h.
 */
#include "app/transaction/FileDigest.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cstdio>

struct FileDigest::State {
    XXH3_state_t xxh3;
};

FileDigest::FileDigest() : mState(new State)
{
    XXH3_64bits_reset(&mState->xxh3);
}

// Defined here because unique_ptr can delete State only where it is complete.
FileDigest::~FileDigest() = default;

void FileDigest::add(const void* bytes, std::size_t count)
{
    XXH3_64bits_update(&mState->xxh3, bytes, count);
    mSize += count;
}

std::uint64_t FileDigest::value() const
{
    return XXH3_64bits_digest(&mState->xxh3);
}

std::uint64_t FileDigest::of(const void* bytes, std::size_t count)
{
    return XXH3_64bits(bytes, count);
}

std::string FileDigest::text(std::uint64_t digest)
{
    // Sixteen digits and the closing null: 255 becomes 00000000000000ff.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(digest));
    return digits;
}
