#pragma once

#include <cstdint>

// The dimensions of a MIP texture's levels: level 0 is 2^exponent pixels
// along each axis, and every further level halves it; rows are stored in
// whole 32-bit words. N2 and GPL textures share the rules.

/// 2^(exponent - level) as a 32-bit dimension: 0 once the level passes the
/// exponent or the power no longer fits.
constexpr std::uint32_t levelDimension(std::uint32_t exponent, std::uint32_t level)
{
    if (level > exponent || exponent - level >= 32)
        return 0;
    return std::uint32_t(1) << (exponent - level);
}

/// The smallest e with 2^e >= size: the exponent a level 0 of size pixels
/// is written with.
constexpr std::uint32_t exponentFor(std::uint32_t size)
{
    std::uint32_t e = 0;
    while ((std::uint64_t(1) << e) < size)
        ++e;
    return e;
}

/// A level's row stride in bytes: width pixels of bitsPerPixel bits, padded
/// to whole 32-bit words. In 64 bits, so no width wraps.
constexpr std::uint64_t rowStride(std::uint32_t width, std::uint32_t bitsPerPixel)
{
    return (std::uint64_t(width) * bitsPerPixel + 31) / 32 * 4;
}
