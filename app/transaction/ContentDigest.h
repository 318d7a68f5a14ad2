#pragma once

#include <cstddef>
#include <cstdint>

/// A 64-bit FNV-1a digest of bytes given in any number of pieces, with their
/// count: enough to tell a file from the one a conversion wrote, not a guard
/// against anyone who means to fool it.
class ContentDigest {
public:
    void add(const void* bytes, std::size_t count)
    {
        const unsigned char* next = static_cast<const unsigned char*>(bytes);
        std::uint64_t value = mValue;
        for (std::size_t i = 0; i < count; ++i)
            value = (value ^ next[i]) * kPrime;
        mValue = value;
        mSize += count;
    }

    std::uint64_t value() const { return mValue; }
    std::uint64_t size() const { return mSize; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t mValue = 0xcbf29ce484222325ULL;
    std::uint64_t mSize = 0;
};
