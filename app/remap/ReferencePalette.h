#pragma once

#include "foundation/Colour.h"
#include "foundation/Palette.h"

#include <array>
#include <cstddef>
#include <cstdint>

/// A game's built-in target palette: the colour of every index and the role
/// of the index, which decides whether conversion writes the reference colour
/// there, whether the index is remapped and whether the catalogue checks it.
class ReferencePalette {
public:
    /// The flag byte of an entry.
    enum Role : std::uint8_t {
        /// The track's own colour: kept, not remapped, a remap target.
        Own = 0x00,
        /// Reference colour, remapped to the nearest colour, not checked.
        Fixed = 0x01,
        /// Reference colour, not remapped, never a remap target.
        Reserved = 0x02,
        /// Reference colour, remapped, and checked by conforms.
        Required = 0xFF,
    };

    struct Entry {
        std::uint8_t red;
        std::uint8_t green;
        std::uint8_t blue;
        std::uint8_t flag;
    };

    static constexpr std::size_t kEntryCount = 256;

    static const ReferencePalette& nascarRacing3();
    static const ReferencePalette& nascarLegends();

    /// Index below kEntryCount.
    const Entry& entry(std::size_t index) const { return mEntries[index]; }
    std::uint8_t flag(std::size_t index) const { return mEntries[index].flag; }
    /// The reference colour of an index, opaque.
    Colour colour(std::size_t index) const
    {
        const Entry& e = mEntries[index];
        return Colour(e.red, e.green, e.blue, 255);
    }

private:
    explicit ReferencePalette(const std::array<Entry, kEntryCount>& entries) : mEntries(entries) {}

    const std::array<Entry, kEntryCount>& mEntries;
};

/// True when the track palette has the reference's red, green and blue at every
/// Required index; alpha and the other roles are ignored. Raises XAssumption
/// when the palette has fewer than 256 entries.
bool conforms(const Palette& trackPalette, const ReferencePalette& reference);

/// The check shared by everything that reads a track palette by index.
void checkTrackPaletteSize(const Palette& trackPalette);
