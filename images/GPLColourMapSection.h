#pragma once

#include "foundation/Handle.h"
#include "foundation/Id.h"
#include "foundation/Palette.h"
#include "foundation/SubFile.h"

#include <cstdint>

/// A CMAP section of a GPL texture: the colours its 4-bit pixels index, as
/// blue, green, red, alpha entries.
class GPLColourMapSection {
public:
    static constexpr std::uint32_t kId = makeId('C', 'M', 'A', 'P');
    /// 4-bit pixels index at most 16 entries, but the format allows 256.
    static constexpr std::uint32_t kMaxEntries = 256;
    static constexpr std::uint32_t kEntrySize = 4;

    /// Reads the section at the stream's position.
    explicit GPLColourMapSection(const Handle<SubFile>& file);
    /// A colour map to be written.
    GPLColourMapSection(const Handle<SubFile>& file, const Handle<Palette>& palette);

    Handle<Palette> palette() const { return mPalette; }
    /// Raises XAssumption when the palette holds more entries than a colour
    /// map may, as write would.
    static void checkWritable(const Palette& palette);
    /// Writes the section at the stream's position. Raises XAssumption when
    /// the palette holds more entries than a colour map may.
    void write();

private:
    Handle<SubFile> mFile;
    Handle<Palette> mPalette;
};
