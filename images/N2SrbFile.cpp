/*
 * Handles a sprite: an outer section spanning the file, six signed words that size and place the
 * picture, and an N2 MIP structure behind them. The constructor reads the three in that order and
 * leaves the texture to N2MipSection, which also answers the questions about levels and colours.
 * The two corner methods derive a rectangle from the six words; they number the corners alike, so
 * the same number given to both yields a position and its matching texture point. write works from
 * back to front, with the outer header last.
 */
#include "images/N2SrbFile.h"

#include "foundation/LittleEndian.h"
#include "foundation/SectionHeader.h"
#include "foundation/Units.h"
#include "foundation/XAssumption.h"
#include "images/N2MipLayout.h"
#include "images/TrackPalette.h"

namespace {
const char* const kNotSrb = "N2 SRB file id not SRB";
const char* const kSubtype = "N2 SRB file subtype not zero";
const char* const kSizeMismatch = "N2 SRB file size mismatch";
const char* const kNoHeader = "N2 srb header not found";
const char* const kHeaderSize = "N2 srb header incorrect size";
const char* const kNoUsedColumns = "N2 SRB file last used column is -1";
const char* const kNoUsedRows = "N2 SRB file last used row is -1";
const char* const kNoLevels = "N2 SRB file texture has no levels";
const char* const kEmptyLevel = "N2 SRB file texture level 0 has no pixels";

using L = N2MipLayout;

/// last used + 1 as a divisor, in 64 bits so that the largest value cannot wrap.
double usedCount(std::int32_t lastUsed, const char* zeroMessage)
{
    // Columns and rows count from 0, so a last used value of 63 means 64 of them, and -1 means
    // none, which could not serve as a divisor.
    const std::int64_t count = std::int64_t(lastUsed) + 1;
    if (count == 0)
        throw XAssumption(zeroMessage);
    return double(count);
}
} // namespace

N2SrbFile::N2SrbFile(const Handle<SubFile>& stream, FileFactory* factory) : SrbFile(stream)
{
    // Opened before the sprite is read, since the levels are decoded through it at the end of this
    // constructor.
    const Handle<Palette> palette = trackPalette(factory);

    mStream->seek(0);
    const SectionHeader srb(mStream);
    if (srb.id() != L::kSrbId)
        throw XAssumption(kNotSrb);
    if (srb.subtype() != 0)
        throw XAssumption(kSubtype);
    // Added in 64 bits so that a declared size near the 32-bit limit cannot wrap into a match. A
    // file of 1000 bytes must declare 988.
    if (std::uint64_t(srb.size()) + SectionHeader::kSize != mStream->size())
        throw XAssumption(kSizeMismatch);

    const SectionHeader srhd(mStream);
    if (srhd.id() != L::kSrhdId)
        throw XAssumption(kNoHeader);
    if (srhd.subtype() != 0)
        throw XAssumption(kSubtype);
    if (srhd.size() != L::kSrhdSize)
        throw XAssumption(kHeaderSize);

    unsigned char values[L::kSrhdSize];
    mStream->read(L::kSrhdSize, values);
    // The words are kept as read, without range checks, and write puts the same values back. Only
    // the corner methods test them, when they are about to divide.
    mWorldWidth = readS32(values + L::kSrhdWorldWidth);
    mWorldHeight = readS32(values + L::kSrhdWorldHeight);
    mAnchorColumn = readS32(values + L::kSrhdAnchorColumn);
    mAnchorRow = readS32(values + L::kSrhdAnchorRow);
    mLastUsedColumn = readS32(values + L::kSrhdLastUsedColumn);
    mLastUsedRow = readS32(values + L::kSrhdLastUsedRow);

    // The two headers and the six words end at byte 48, so the stream already stands at the MIP
    // structure and no seek is needed.
    mSection.reset(new N2MipSection(mStream, palette));
}

N2SrbFile::~N2SrbFile() = default;

std::uint32_t N2SrbFile::levelCount()
{
    return mSection->levelCount();
}

Handle<Bitmap> N2SrbFile::level(std::uint32_t index)
{
    return mSection->level(index);
}

Handle<Bitmap> N2SrbFile::levelBitmap(std::uint32_t index)
{
    return mSection->level(index);
}

Handle<Palette> N2SrbFile::palette()
{
    return mSection->palette();
}

Handle<Palette> N2SrbFile::paletteHandle()
{
    return mSection->palette();
}

Colour N2SrbFile::averageColour()
{
    return mSection->averageColour();
}

std::uint8_t N2SrbFile::redBits()
{
    return mSection->redBits();
}

std::uint8_t N2SrbFile::greenBits()
{
    return mSection->greenBits();
}

std::uint8_t N2SrbFile::blueBits()
{
    return mSection->blueBits();
}

std::uint8_t N2SrbFile::alphaBits()
{
    return mSection->alphaBits();
}

std::int32_t N2SrbFile::transparency()
{
    return mSection->isTransparent() ? 1 : 0;
}

// Gives the corner relative to the anchor, which lies at the origin; the second coordinate stays
// 0. a and b are the anchor's place as a fraction of the used columns and rows. Anchor column 32
// with last used column 63 gives a = 0.5, so x runs from -width / 2 to width / 2. Anchor row 48
// with last used row 63 gives b = 0.75, so the third coordinate runs from 0.75 * height at row 0
// down to -0.25 * height.
Vertex N2SrbFile::cornerVertex(std::int32_t corner)
{
    const double width = lengthToKilometres(mWorldWidth);
    const double height = lengthToKilometres(mWorldHeight);
    const double a = double(mAnchorColumn) / usedCount(mLastUsedColumn, kNoUsedColumns);
    const double b = double(mAnchorRow) / usedCount(mLastUsedRow, kNoUsedRows);
    switch (corner) {
    case 1:
        return Vertex((1 - a) * width, 0, b * height);
    case 2:
        return Vertex((1 - a) * width, 0, (b - 1) * height);
    case 3:
        return Vertex(-a * width, 0, (b - 1) * height);
    // Any number outside 1 to 3 means the corner at column 0 and row 0, the same choice
    // cornerTextureVertex makes.
    default:
        return Vertex(-a * width, 0, b * height);
    }
}

// Maps the used part of level 0 to texture coordinates: last used column 63 in a level 128 pixels
// wide gives u = 0.5, so the unused right half is left out. v grows with the row number, opposite
// to the third coordinate of cornerVertex when the height is positive.
TextureVertex N2SrbFile::cornerTextureVertex(std::int32_t corner)
{
    // This corner is the texture's origin whatever its size, so it is answered even for a texture
    // without levels.
    if (corner < 1 || corner > 3)
        return TextureVertex(0, 0);
    if (mSection->levelCount() == 0)
        throw XAssumption(kNoLevels);
    const Bitmap& top = *mSection->level(0);
    // A level 0 without pixels can be loaded: an exponent of 32 or more makes levelDimension 0,
    // which an empty bitmap matches. Here the sizes become divisors.
    if (top.width() == 0 || top.height() == 0)
        throw XAssumption(kEmptyLevel);
    const double u = double(std::int64_t(mLastUsedColumn) + 1) / top.width();
    const double v = double(std::int64_t(mLastUsedRow) + 1) / top.height();
    switch (corner) {
    case 1:
        return TextureVertex(u, 0);
    case 2:
        return TextureVertex(u, v);
    default:
        return TextureVertex(0, v);
    }
}

void N2SrbFile::write()
{
    // The texture first: it is encoded whole before its first byte is
    // written, so a refused texture leaves the file as it was, header and all.
    mStream->seek(L::kSrbMipStart);
    mSection->write();

    // The texture's write left the stream inside the MIP structure, so the SRHD section needs its
    // own seek. It starts at byte 12, behind the outer header.
    mStream->seek(SectionHeader::kSize);
    SectionHeader(mStream, L::kSrhdId, 0, L::kSrhdSize).write();
    unsigned char values[L::kSrhdSize];
    writeS32(values + L::kSrhdWorldWidth, mWorldWidth);
    writeS32(values + L::kSrhdWorldHeight, mWorldHeight);
    writeS32(values + L::kSrhdAnchorColumn, mAnchorColumn);
    writeS32(values + L::kSrhdAnchorRow, mAnchorRow);
    writeS32(values + L::kSrhdLastUsedColumn, mLastUsedColumn);
    writeS32(values + L::kSrhdLastUsedRow, mLastUsedRow);
    mStream->write(L::kSrhdSize, values);

    // The size is the stream's length less this header's 12 bytes and the subtype is 0, exactly
    // what the constructor demands when the sprite is opened again.
    mStream->seek(0);
    SectionHeader(mStream, L::kSrbId, 0, mStream->size() - SectionHeader::kSize).write();
}
