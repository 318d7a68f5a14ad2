#pragma once

#include "foundation/Colour.h"
#include "foundation/Handle.h"
#include "foundation/Palette.h"
#include "foundation/SubFile.h"
#include "images/Bitmap.h"
#include "images/N2BitmapSection.h"

#include <cstdint>
#include <vector>

/// The N2 MIP structure: a "MIP " section whose MPHD header gives the format,
/// the level 0 dimensions as powers of two, the average colour index and the
/// level count, followed by one bitmap section per level. A MIP file holds it
/// at offset 0, an SRB sprite at offset 48.
class N2MipSection {
public:
    /// Reads the structure at the stream's position and leaves the stream
    /// after the last level.
    N2MipSection(const Handle<SubFile>& stream, const Handle<Palette>& palette);

    std::uint32_t levelCount() const { return std::uint32_t(mLevels.size()); }
    /// index < levelCount; not checked.
    Handle<Bitmap> level(std::uint32_t index) const { return mLevels[index]->bitmap(); }
    /// The bitmap section of a level, with its own format; index < levelCount, not checked.
    Handle<N2BitmapSection> levelSection(std::uint32_t index) const { return mLevels[index]; }
    Handle<Palette> palette() const { return mPalette; }
    std::uint8_t format() const { return mFormat; }
    std::uint32_t averageColourIndex() const { return mAverageColourIndex; }
    /// The palette's colour at the average colour index, looked up now.
    /// Raises XAssumption when the index lies beyond the palette.
    Colour averageColour() const;
    /// MIP formats 1 and 3 have transparent levels.
    bool isTransparent() const { return mFormat == 1 || mFormat == 3; }
    std::uint8_t redBits() const { return 8; }
    std::uint8_t greenBits() const { return 8; }
    std::uint8_t blueBits() const { return 8; }
    std::uint8_t alphaBits() const { return 8; }
    bool repeatsU() const { return mRepeatsU; }
    bool repeatsV() const { return mRepeatsV; }

    /// Re-encodes the structure at the window's own position, in place: the
    /// exponents and the average colour index are recomputed from level 0 and
    /// the "MIP " size is what the stream holds from there on. Leaves the
    /// stream 12 bytes after the start. Every level is encoded before the
    /// first byte is written, so nothing is written when the texture is
    /// refused: no levels, a level 0 narrower or lower than 2 pixels, a
    /// colour the palette or the level's format cannot store, or more bytes
    /// than the stream holds from the start on.
    void write();

private:
    Handle<SubFile> mStream;
    std::vector<Handle<N2BitmapSection>> mLevels;
    Handle<Palette> mPalette;
    std::uint8_t mFormat = 0;
    std::uint32_t mAverageColourIndex = 0;
    bool mRepeatsU = true;
    bool mRepeatsV = true;
};
