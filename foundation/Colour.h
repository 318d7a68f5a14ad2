#pragma once

#include <cstdint>

/// One RGBA colour in four bytes; alpha 255 is opaque, 0 transparent.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    constexpr Colour() = default;
    constexpr Colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : red(r), green(g), blue(b), alpha(a)
    {
    }

    constexpr bool operator==(const Colour&) const = default;

    /// Distance from this colour (the one being matched) to a candidate:
    /// alpha × (dr² + dg² + db²) + 255 × da². Not symmetric: the alpha of the
    /// colour being matched scales the colour difference.
    constexpr std::uint32_t distance(const Colour& candidate) const
    {
        const int dr = int(red) - int(candidate.red);
        const int dg = int(green) - int(candidate.green);
        const int db = int(blue) - int(candidate.blue);
        const int da = int(alpha) - int(candidate.alpha);
        return std::uint32_t(alpha) * std::uint32_t(dr * dr + dg * dg + db * db)
            + 255u * std::uint32_t(da * da);
    }
};
