#pragma once

#include "app/remap/ReferencePalette.h"
#include "images/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// One picture of what converting a track would do, made without writing
/// anything: the track's palette and the converted palette side by side as
/// swatch grids, every entry whose colour changes framed in both, and below
/// them the first few textures and sprites of the track's archive as they
/// look now (left) and after the remapping (right).
///
/// Layout: a margin around everything, the two grids in the top row, then
/// one row per texture, each row's two cells as large as a grid and the
/// texture centred in its cell, scaled by a whole factor.
class ConversionPreview {
public:
    static constexpr std::uint32_t kMargin = 8;
    /// Between the two columns and between rows.
    static constexpr std::uint32_t kGap = 16;
    static constexpr std::uint32_t kCellSize = 256;
    /// At most this many textures are shown.
    static constexpr std::size_t kTextureLimit = 4;
    static constexpr std::uint32_t kLeftColumn = kMargin;
    static constexpr std::uint32_t kRightColumn = kMargin + kCellSize + kGap;
    static constexpr std::uint32_t kWidth = kRightColumn + kCellSize + kMargin;
    static constexpr Colour kBackground = Colour(48, 48, 48);

    /// The height of a picture that shows textureCount textures.
    static constexpr std::uint32_t height(std::size_t textureCount)
    {
        return kMargin + kCellSize + std::uint32_t(textureCount) * (kGap + kCellSize) + kMargin;
    }
    /// The top of row `row` of textures, 0 the first.
    static constexpr std::uint32_t textureTop(std::size_t row)
    {
        return kMargin + kCellSize + kGap + std::uint32_t(row) * (kGap + kCellSize);
    }

    /// Checks the whole track as a dry run of its conversion does, so a track
    /// the conversion would refuse raises the same error here, then draws.
    ConversionPreview(const std::string& gameDirectory, const std::string& trackName, const ReferencePalette& reference);

    const Bitmap& picture() const { return mPicture; }
    /// The palette entries whose colour the conversion changes.
    std::size_t changedEntryCount() const { return mChangedEntryCount; }
    /// The archive members shown, top row first.
    const std::vector<std::string>& textureNames() const { return mTextureNames; }

private:
    Bitmap mPicture;
    std::size_t mChangedEntryCount = 0;
    std::vector<std::string> mTextureNames;
};
