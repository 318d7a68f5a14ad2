#pragma once

#include "app/remap/ReferencePalette.h"
#include "foundation/Palette.h"

/// A track palette already converted for the game: the reference colours,
/// and at the Own indices colours (1, i, 2), unlike each other and every
/// reference colour, so planning against it gives the identity table.
inline Palette convertedPalette(const ReferencePalette& reference)
{
    Palette palette(256);
    for (std::size_t i = 0; i < 256; ++i) {
        if (reference.flag(i) == ReferencePalette::Own)
            palette.setColourAt(i, Colour(1, std::uint8_t(i), 2));
        else
            palette.setColourAt(i, reference.colour(i));
    }
    return palette;
}

/// A track palette not yet converted: as convertedPalette, except that index
/// 48 holds the reference colour of index 100, index 100 that of index 101,
/// and index 60 the track's own colour of index 9. Its plan maps 48 to 100,
/// 100 to 101 and 60 to 9, and every other index to itself (so remapping
/// twice would show: 48 would end at 101); the converted palette is
/// convertedPalette.
inline Palette unconvertedPalette(const ReferencePalette& reference)
{
    Palette palette = convertedPalette(reference);
    palette.setColourAt(48, reference.colour(100));
    palette.setColourAt(100, reference.colour(101));
    palette.setColourAt(60, Colour(1, 9, 2));
    return palette;
}
