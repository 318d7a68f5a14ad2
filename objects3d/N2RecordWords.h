#pragma once

#include "foundation/CharBuffer.h"
#include "foundation/LittleEndian.h"
#include "foundation/XFileRead.h"

#include <cstdint>
#include <vector>

// Reading the 32-bit little-endian words of a 3DO record body.

inline std::uint32_t readWord(CharBuffer& buffer)
{
    unsigned char bytes[4];
    buffer.read(4, bytes);
    return readU32(bytes);
}

inline std::int32_t readSignedWord(CharBuffer& buffer)
{
    return std::int32_t(readWord(buffer));
}

/// count words; a count larger than what is left of the buffer fails as the
/// read itself would, before anything is allocated.
inline std::vector<std::uint32_t> readWords(CharBuffer& buffer, std::uint32_t count)
{
    if (count > (buffer.size() - buffer.position()) / 4)
        throw XFileRead("CharBuffer");
    std::vector<std::uint32_t> words(count);
    for (auto& word : words)
        word = readWord(buffer);
    return words;
}

/// count pairs of words, first and second of each pair into their own lists.
inline void readWordPairs(CharBuffer& buffer, std::uint32_t count, std::vector<std::int32_t>& first, std::vector<std::int32_t>& second)
{
    if (count > (buffer.size() - buffer.position()) / 8)
        throw XFileRead("CharBuffer");
    first.resize(count);
    second.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        first[i] = readSignedWord(buffer);
        second[i] = readSignedWord(buffer);
    }
}

inline std::vector<std::int32_t> readSignedWords(CharBuffer& buffer, std::uint32_t count)
{
    const std::vector<std::uint32_t> words = readWords(buffer, count);
    return std::vector<std::int32_t>(words.begin(), words.end());
}
