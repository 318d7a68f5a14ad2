#pragma once

#include "foundation/Handle.h"
#include "foundation/Palette.h"
#include "foundation/SubFile.h"
#include "images/Bitmap.h"

#include <cstdint>
#include <vector>

/// One level of a GPL texture: a BMAP section with its BMHD header, an
/// optional colour map of its own and the DATA rows, 4-bit palette indices
/// (formats 0 … 2) or 16-bit direct colours (formats 3 … 5).
class GPLBitmapSection {
public:
    /// What a format code means for the depths of its colours.
    struct Format {
        bool indexed;
        std::uint8_t bitsPerPixel;
        std::uint8_t redBits;
        std::uint8_t greenBits;
        std::uint8_t blueBits;
        std::uint8_t alphaBits;
        std::int32_t transparency;
    };
    static constexpr std::uint8_t kMaxFormat = 5;
    /// The format's row of the table; format at most kMaxFormat.
    static const Format& formatInfo(std::uint8_t format);

    /// Reads one level at the stream's position. Its palette is its own
    /// colour map when it carries one, else texturePalette (which may be empty).
    GPLBitmapSection(const Handle<SubFile>& file, const Handle<Palette>& texturePalette);

    Handle<Bitmap> bitmap() const { return mBitmap; }
    Handle<Palette> palette() const { return mPalette; }
    std::uint8_t format() const { return mFormat; }
    bool hasOwnColourMap() const { return mHasOwnColourMap; }
    bool isIndexed() const { return formatInfo(mFormat).indexed; }
    std::uint8_t redBits() const { return formatInfo(mFormat).redBits; }
    std::uint8_t greenBits() const { return formatInfo(mFormat).greenBits; }
    std::uint8_t blueBits() const { return formatInfo(mFormat).blueBits; }
    std::uint8_t alphaBits() const { return formatInfo(mFormat).alphaBits; }
    std::int32_t transparency() const { return formatInfo(mFormat).transparency; }

    /// Encodes the bitmap and writes the level at the stream's position.
    /// Raises XGeneral "Colour not found in palette" for an indexed colour
    /// missing from the palette, XAssumption when the level no longer fits
    /// in the file or cannot be encoded; nothing is written then.
    void write();

    /// Bytes the level takes in the file as write would encode it now.
    std::uint64_t encodedSize() const;
    /// The DATA rows as write would encode them; raises what write raises
    /// for a level that cannot be encoded.
    std::vector<unsigned char> encodeRows() const;
    /// Writes the level with rows from encodeRows, without the room check.
    void writeEncoded(const std::vector<unsigned char>& rows);

    /// Pixel words of the 16-bit formats.
    static Colour decode16(std::uint8_t format, std::uint16_t word);
    static std::uint16_t encode16(std::uint8_t format, const Colour& colour);

private:
    Handle<SubFile> mFile;
    Handle<Bitmap> mBitmap;
    Handle<Palette> mPalette;
    std::uint8_t mFormat = 0;
    bool mHasOwnColourMap = false;
};
