#include "cli/ConversionPreview.h"

#include "app/remap/RemapPlan.h"
#include "app/transaction/ConvertedKind.h"
#include "app/transaction/TrackConversion.h"
#include "app/transaction/TrackPaths.h"
#include "archive/DatFile.h"
#include "archive/FileFactoryRegistry.h"
#include "cli/SwatchGrid.h"
#include "foundation/DirectoryPath.h"
#include "images/N2MipSection.h"
#include "images/PcxFile.h"

#include <algorithm>

namespace {

/// The N2 level formats, as the remapper treats them.
constexpr std::uint8_t kFormat4Bit = 1;
constexpr std::uint8_t kFormat8BitTransparent = 3;
const Colour kTransparent(0, 0, 0, 0);
constexpr std::uint32_t kCheckerSize = 8;
const Colour kCheckerLight(160, 160, 160);
const Colour kCheckerDark(96, 96, 96);

bool sameColour(const Colour& a, const Colour& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

/// A palette whose entry i holds i in its red channel: decoding a texture
/// with it gives each pixel's stored index (and format 3's transparent 0 as
/// alpha 0) without a second decoder.
Handle<Palette> indexPalette()
{
    Handle<Palette> palette(new Palette(256));
    for (std::size_t i = 0; i < 256; ++i)
        palette->setColourAt(i, Colour(std::uint8_t(i), 0, 0));
    return palette;
}

/// Level 0 of the texture in the window's MIP structure, as stored indices.
struct IndexedLevel {
    std::uint8_t format = 0;
    Handle<Bitmap> indices;
};

IndexedLevel readIndices(const Handle<SubFile>& file, std::uint32_t start)
{
    file->seek(start);
    const N2MipSection section(file, indexPalette());
    if (section.levelCount() == 0)
        return {};
    return {section.levelSection(0)->format(), section.level(0)};
}

/// The level's pixels as the game shows them with this palette, after the
/// remapper has (or has not) moved the stored indices through table.
Bitmap colours(const IndexedLevel& level, const Palette& palette, const RemapTable* table)
{
    const Bitmap& indices = *level.indices;
    Bitmap image(indices.height(), indices.width());
    const std::uint32_t rows = indices.width() == 0 ? 0 : indices.height();
    for (std::uint32_t r = 0; r < rows; ++r) {
        for (std::uint32_t c = 0; c < indices.width(); ++c) {
            const Colour stored = indices.pixel(r, c);
            // The remapper rewrites 8-bit levels only; 4-bit ones keep their bytes.
            std::uint8_t index = stored.red;
            if (table != nullptr && level.format != kFormat4Bit)
                index = (*table)[index];
            const bool transparent = level.format == kFormat8BitTransparent && index == 0;
            image.setPixel(r, c, transparent ? kTransparent : palette.colourAt(index));
        }
    }
    return image;
}

Colour over(const Colour& top, const Colour& bottom)
{
    const auto mix = [&](std::uint8_t a, std::uint8_t b) {
        return std::uint8_t((unsigned(a) * top.alpha + unsigned(b) * (255u - top.alpha) + 127u) / 255u);
    };
    return Colour(mix(top.red, bottom.red), mix(top.green, bottom.green), mix(top.blue, bottom.blue));
}

/// The image centred in the cell at (top, left) over a checkerboard that
/// shows its transparent pixels: enlarged by the largest whole factor that
/// fits, or reduced by the smallest whole step that makes it fit.
void drawCell(Bitmap& canvas, std::uint32_t top, std::uint32_t left, const Bitmap& image)
{
    const std::uint32_t size = ConversionPreview::kCellSize;
    for (std::uint32_t y = 0; y < size; ++y)
        for (std::uint32_t x = 0; x < size; ++x)
            canvas.setPixel(top + y, left + x, (y / kCheckerSize + x / kCheckerSize) % 2 == 0 ? kCheckerLight : kCheckerDark);
    const std::uint32_t width = image.width();
    const std::uint32_t height = image.height();
    if (width == 0 || height == 0)
        return;
    std::uint32_t grow = 1;
    std::uint32_t step = 1;
    const std::uint32_t larger = std::max(width, height);
    if (larger <= size)
        grow = size / larger;
    else
        step = (larger + size - 1) / size;
    const std::uint32_t shownWidth = (width + step - 1) / step * grow;
    const std::uint32_t shownHeight = (height + step - 1) / step * grow;
    const std::uint32_t y0 = top + (size - shownHeight) / 2;
    const std::uint32_t x0 = left + (size - shownWidth) / 2;
    for (std::uint32_t y = 0; y < shownHeight; ++y) {
        for (std::uint32_t x = 0; x < shownWidth; ++x) {
            const Colour pixel = image.pixel(y / grow * step, x / grow * step);
            canvas.setPixel(y0 + y, x0 + x, over(pixel, canvas.pixel(y0 + y, x0 + x)));
        }
    }
}

} // namespace

ConversionPreview::ConversionPreview(const std::string& gameDirectory, const std::string& trackName,
                                     const ReferencePalette& reference)
{
    ConvertOptions dryRun;
    dryRun.dryRun = true;
    convertTrack(gameDirectory, trackName, reference, dryRun);

    const Handle<FileFactory> factory
        = FileFactoryRegistry::instance().factoryForDirectory(DirectoryPath(trackDirectory(gameDirectory, trackName)));
    const Palette& trackPalette = *factory->openPcx(kTrackPaletteName)->palette();
    const RemapPlan plan(trackPalette, reference);
    const Palette& converted = plan.convertedPalette();

    std::vector<IndexedLevel> textures;
    const DatFile& archive = *factory->datFile();
    for (std::uint32_t i = 0; i < archive.memberCount() && textures.size() < kTextureLimit; ++i) {
        const Handle<SubFile> member = archive.member(i);
        // The textures the conversion remaps.
        const ConvertedKind kind = convertedKindOf(member->extension());
        if (kind != ConvertedKind::Texture && kind != ConvertedKind::Sprite)
            continue;
        textures.push_back(readIndices(member, textureStart(kind)));
        mTextureNames.push_back(member->fileName());
    }

    mPicture = Bitmap(height(textures.size()), kWidth);
    for (std::uint32_t y = 0; y < mPicture.height(); ++y)
        for (std::uint32_t x = 0; x < kWidth; ++x)
            mPicture.setPixel(y, x, kBackground);

    const auto changes = [&](std::size_t i) { return !sameColour(trackPalette.colourAt(i), converted.colourAt(i)); };
    for (std::size_t i = 0; i < ReferencePalette::kEntryCount; ++i)
        mChangedEntryCount += changes(i) ? 1 : 0;
    SwatchGrid::draw(mPicture, kMargin, kLeftColumn, trackPalette, changes);
    SwatchGrid::draw(mPicture, kMargin, kRightColumn, converted, changes);

    for (std::size_t row = 0; row < textures.size(); ++row) {
        if (textures[row].indices.isEmpty()) {
            drawCell(mPicture, textureTop(row), kLeftColumn, Bitmap());
            drawCell(mPicture, textureTop(row), kRightColumn, Bitmap());
            continue;
        }
        drawCell(mPicture, textureTop(row), kLeftColumn, colours(textures[row], trackPalette, nullptr));
        drawCell(mPicture, textureTop(row), kRightColumn, colours(textures[row], converted, &plan.remapTable()));
    }
}
