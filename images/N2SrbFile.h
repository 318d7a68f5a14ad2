#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"
#include "images/N2MipSection.h"
#include "images/SrbFile.h"

#include <cstdint>

class FileFactory;

/// An N2 sprite file: a 48-byte SRB header giving the rectangle's size in the
/// world and how the texture maps onto it, then an N2 MIP structure at offset 48.
///
/// The sprite lies in the plane y = 0 with its anchor at the origin and
/// texture row 0 at its largest z; it shows the top-left
/// (last used column + 1) x (last used row + 1) pixels of level 0.
class N2SrbFile : public SrbFile {
public:
    /// Opens the palette through the factory (which builds this sprite and
    /// outlives it), then reads the whole file. Errors of either propagate.
    N2SrbFile(const Handle<SubFile>& stream, FileFactory* factory);
    ~N2SrbFile() override;

    std::uint32_t levelCount() override;
    Handle<Bitmap> level(std::uint32_t index) override;
    Handle<Bitmap> levelBitmap(std::uint32_t index) override;
    bool isIndexed() override { return true; }
    bool levelsHavePalettes() override { return false; }
    bool extraFlag() override { return false; }
    Handle<Palette> palette() override;
    Handle<Palette> paletteHandle() override;
    Colour averageColour() override;
    std::uint8_t redBits() override;
    std::uint8_t greenBits() override;
    std::uint8_t blueBits() override;
    std::uint8_t alphaBits() override;
    std::int32_t transparency() override;
    /// Kilometres. Raises XAssumption when a last used column or row of -1
    /// leaves nothing to divide the anchor by.
    Vertex cornerVertex(std::int32_t corner) override;
    /// Fractions of level 0's width and height. Raises XAssumption for
    /// corners 1 to 3 when level 0 is missing or has no pixels.
    TextureVertex cornerTextureVertex(std::int32_t corner) override;
    void write() override;

    Handle<N2MipSection> section() const { return mSection; }
    std::int32_t worldWidth() const { return mWorldWidth; }
    std::int32_t worldHeight() const { return mWorldHeight; }
    std::int32_t anchorColumn() const { return mAnchorColumn; }
    std::int32_t anchorRow() const { return mAnchorRow; }
    std::int32_t lastUsedColumn() const { return mLastUsedColumn; }
    std::int32_t lastUsedRow() const { return mLastUsedRow; }

private:
    Handle<N2MipSection> mSection;
    /// Track length units (1/31680 mile).
    std::int32_t mWorldWidth = 0;
    std::int32_t mWorldHeight = 0;
    /// Pixel column and row of the anchor point, from the top left.
    std::int32_t mAnchorColumn = 0;
    std::int32_t mAnchorRow = 0;
    /// The texture's used width and height, each less one.
    std::int32_t mLastUsedColumn = 0;
    std::int32_t mLastUsedRow = 0;
};
