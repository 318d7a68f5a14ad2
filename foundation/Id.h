#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"

#include <cstdint>

/// A four-character id, first character in the most significant byte. Files
/// store ids as little-endian words, so the characters appear reversed on disk.
constexpr std::uint32_t makeId(char c1, char c2, char c3, char c4)
{
    return std::uint32_t(std::uint8_t(c1)) << 24 | std::uint32_t(std::uint8_t(c2)) << 16
        | std::uint32_t(std::uint8_t(c3)) << 8 | std::uint32_t(std::uint8_t(c4));
}

/// The next little-endian word of the window, without moving its position.
std::uint32_t peekId(const Handle<SubFile>& file);
