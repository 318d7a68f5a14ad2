#pragma once

#include <cstdint>

// Conversions of the game's stored words to plain units.

/// A length in 1/31680 mile to kilometres: first × (1/31680), then × 1.609344.
inline double lengthToKilometres(std::int32_t value)
{
    return double(value) * (1.0 / 31680.0) * 1.609344;
}

/// A signed fraction of a full turn to degrees: value × 2^-31 × 180.
inline double angleToDegrees(std::int32_t value)
{
    return double(value) * (1.0 / 2147483648.0) * 180.0;
}

/// A 16.16 fixed-point scale to a factor.
inline double scaleToFactor(std::uint32_t value)
{
    return double(value) * (1.0 / 65536.0);
}
