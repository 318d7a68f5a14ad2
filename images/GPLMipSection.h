#pragma once

#include "foundation/Colour.h"
#include "foundation/Handle.h"
#include "foundation/Palette.h"
#include "foundation/SubFile.h"
#include "images/GPLBitmapSection.h"

#include <cstdint>
#include <vector>

/// The whole structure of a GPL texture: the " MIP" and MPHD headers, an
/// optional texture-wide colour map and the chain of levels.
class GPLMipSection {
public:
    /// Reads the structure at the stream's position, checking every level
    /// against the header.
    explicit GPLMipSection(const Handle<SubFile>& file);

    std::uint32_t levelCount() const { return std::uint32_t(mLevels.size()); }
    Handle<GPLBitmapSection> level(std::uint32_t index) const { return mLevels[index]; }
    /// The texture-wide colour map; empty unless the texture has one.
    Handle<Palette> palette() const { return mPalette; }
    bool hasColourMap() const { return mHasColourMap; }
    bool levelsHavePalettes() const { return mLevelsHavePalettes; }
    std::uint8_t format() const { return mFormat; }
    const GPLBitmapSection::Format& formatInfo() const { return GPLBitmapSection::formatInfo(mFormat); }
    Colour averageColour() const { return mAverageColour; }
    bool repeatsU() const { return mRepeatsU; }
    bool repeatsV() const { return mRepeatsV; }

    /// Re-encodes the structure at the stream's position, in place. Needs a
    /// level 0 of at least 2 x 2 pixels; the average colour and the exponents
    /// are recomputed from it.
    void write();

private:
    Handle<SubFile> mFile;
    std::vector<Handle<GPLBitmapSection>> mLevels;
    Handle<Palette> mPalette;
    bool mHasColourMap = false;
    bool mLevelsHavePalettes = false;
    std::uint8_t mFormat = 0;
    Colour mAverageColour;
    bool mRepeatsU = true;
    bool mRepeatsV = true;
};
