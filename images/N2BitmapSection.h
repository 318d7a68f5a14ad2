#pragma once

#include "foundation/Handle.h"
#include "foundation/Palette.h"
#include "foundation/SubFile.h"
#include "images/Bitmap.h"

#include <cstdint>
#include <vector>

/// One mip level of an N2 texture: a BMAP section holding its BMHD header and
/// its DATA section of pixel rows. Formats: 1 is 4-bit indices, two per byte;
/// 2 is 8-bit indices; 3 is 8-bit indices with index 0 fully transparent.
class N2BitmapSection {
public:
    /// Reads and decodes the level at the stream's position, leaving the
    /// stream after its pixel rows.
    N2BitmapSection(const Handle<SubFile>& stream, const Handle<Palette>& palette);

    Handle<Bitmap> bitmap() const { return mBitmap; }
    std::uint8_t format() const { return mFormat; }
    /// Formats 1 and 3 count as transparent.
    bool isTransparent() const { return mFormat == 1 || mFormat == 3; }
    std::uint8_t redBits() const { return 8; }
    std::uint8_t greenBits() const { return 8; }
    std::uint8_t blueBits() const { return 8; }
    std::uint8_t alphaBits() const { return 8; }

    /// Bytes write() puts in the file for the bitmap as it is now.
    std::uint64_t encodedSize() const;
    /// The DATA rows of the bitmap as it is now, padding 0; writes nothing.
    /// Raises XGeneral when a colour is not in the palette, XAssumption when
    /// it sits at an index the format cannot store (16 and up for format 1,
    /// 256 and up otherwise).
    std::vector<unsigned char> encodeRows() const;

    /// Encodes the bitmap at the stream's position. Nothing of this level is
    /// written when it does not fit in the stream or cannot be encoded.
    void write();
    /// Writes the level with rows from encodeRows, without the room check.
    void writeEncoded(const std::vector<unsigned char>& rows);

private:
    Handle<SubFile> mStream;
    Handle<Bitmap> mBitmap;
    Handle<Palette> mPalette;
    std::uint8_t mFormat = 0;
};
