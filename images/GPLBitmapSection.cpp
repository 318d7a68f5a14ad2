/*
 * Reads and writes one level of a texture, turning stored 4-bit indices or 16-bit words into a
 * Bitmap of full colours and back. The constructor checks the headers in stream order, settles
 * which palette applies and decodes the rows. Writing is split in three: encodedSize gives the
 * room needed, encodeRows does the encoding that can fail, and writeEncoded puts out the bytes.
 * write chains them for a single level, while GPLMipSection calls them separately so that its
 * levels are all encoded before the file is touched.
 */
#include "images/GPLBitmapSection.h"

#include "foundation/LittleEndian.h"
#include "foundation/SectionHeader.h"
#include "foundation/XAssumption.h"
#include "images/GPLColourMapSection.h"
#include "images/MipDimensions.h"
#include "images/N2MipLayout.h"

#include <vector>

namespace {

/// The bitmap section of the N2 layout, with more formats and an optional colour map.
using L = N2MipLayout;
const std::uint32_t kGreyEntries = 16;

const char* const kNotBmap = "GPL id not BMAP";
const char* const kNoHeader = "GPL bitmap header not found";
const char* const kHeaderSize = "GPL bitmap header incorrect size";
const char* const kUnknownFormat = "GPL bitmap header unknown format";
const char* const kWidthInBytes = "GPL bitmap header width in bytes incorrect";
const char* const kByte13 = "GPL bitmap header byte 13 not zero";
const char* const kFill0 = "GPL bitmap header fill byte 0 not blank";
const char* const kFill1 = "GPL bitmap header fill byte 1 not blank";
const char* const kNotData = "GPL bitmap data header id not DATA";
const char* const kDataSize = "GPL bitmap data incorrect size";
const char* const kIndexBeyondPalette = "GPL bitmap pixel index beyond its palette";
const char* const kIndexTooWide = "GPL bitmap colour index does not fit in 4 bits";
const char* const kNoRoom = "GPL bitmap write does not fit in the file";

// Looked up by format code, so the row order is part of the file format and the row count must
// stay kMaxFormat + 1. In the indexed rows the depths describe the palette's colours, not the
// 4-bit pixels.
const GPLBitmapSection::Format kFormats[] = {
    {true, 4, 8, 8, 8, 8, 0},
    {true, 4, 8, 8, 8, 8, 1},
    {true, 4, 8, 8, 8, 8, 2},
    {false, 16, 5, 6, 5, 0, 0},
    {false, 16, 5, 5, 5, 0, 0},
    {false, 16, 4, 4, 4, 4, 2},
};

/// A field of n bits scaled to 0 … 255, rounding to nearest.
std::uint8_t widen(std::uint32_t value, std::uint32_t max)
{
    // Adding half of max makes the division round: 16 of 31 gives (4080 + 15) / 31 = 132, and 31
    // of 31 gives 255.
    return std::uint8_t((value * 255 + max / 2) / max);
}

/// 0 … 255 scaled to a field whose largest value is max, rounding to nearest.
std::uint16_t narrow(std::uint8_t value, std::uint32_t max)
{
    // Undoes widen for the 4, 5 and 6-bit fields: 132 with max 31 gives (4092 + 127) / 255 = 16
    // again, so decoding and encoding a field does not drift.
    return std::uint16_t((value * max + 127) / 255);
}

} // namespace

const GPLBitmapSection::Format& GPLBitmapSection::formatInfo(std::uint8_t format)
{
    return kFormats[format];
}

// Formats 3 and 4 have no alpha field and come out opaque; format 4 ignores the top bit. For
// example, 0xF800 in format 3 has red 31 and decodes to pure red. Any other code takes the format
// 5 layout, so callers must rule out the indexed formats first.
Colour GPLBitmapSection::decode16(std::uint8_t format, std::uint16_t c)
{
    switch (format) {
    case 3:
        return Colour(widen(c >> 11, 31), widen((c >> 5) & 63, 63), widen(c & 31, 31), 255);
    case 4:
        return Colour(widen((c >> 10) & 31, 31), widen((c >> 5) & 31, 31), widen(c & 31, 31), 255);
    default:
        return Colour(widen((c >> 8) & 15, 15), widen((c >> 4) & 15, 15), widen(c & 15, 15), widen(c >> 12, 15));
    }
}

// The inverse of decode16. Alpha is lost in formats 3 and 4, and the top bit of a format 4 word is
// written as 0.
std::uint16_t GPLBitmapSection::encode16(std::uint8_t format, const Colour& c)
{
    switch (format) {
    case 3:
        return std::uint16_t(narrow(c.red, 31) << 11 | narrow(c.green, 63) << 5 | narrow(c.blue, 31));
    case 4:
        return std::uint16_t(narrow(c.red, 31) << 10 | narrow(c.green, 31) << 5 | narrow(c.blue, 31));
    default:
        return std::uint16_t(
            narrow(c.alpha, 15) << 12 | narrow(c.red, 15) << 8 | narrow(c.green, 15) << 4 | narrow(c.blue, 15));
    }
}

// Takes the sections in the order writeEncoded emits them and leaves the stream just after the
// pixel data, where GPLMipSection starts reading the next level.
GPLBitmapSection::GPLBitmapSection(const Handle<SubFile>& file, const Handle<Palette>& texturePalette)
    : mFile(file), mPalette(texturePalette)
{
    if (SectionHeader(file).id() != L::kBmapId)
        throw XAssumption(kNotBmap);
    const SectionHeader bmhd(file);
    if (bmhd.id() != L::kBmhdId)
        throw XAssumption(kNoHeader);
    if (bmhd.size() != L::kBmhdSize)
        throw XAssumption(kHeaderSize);
    unsigned char header[L::kBmhdBytes];
    file->read(L::kBmhdBytes, header);
    mFormat = header[L::kBmhdFormat];
    const std::uint32_t width = readU32(header + L::kBmhdWidth);
    const std::uint32_t height = readU32(header + L::kBmhdHeight);
    const std::uint32_t stride = readU32(header + L::kBmhdStride);
    // Has to come before formatInfo, which indexes its table without a check.
    if (mFormat > kMaxFormat)
        throw XAssumption(kUnknownFormat);
    const Format& info = formatInfo(mFormat);
    // The stored stride is not kept: encodedSize and writeEncoded work it out from the width
    // again, so it must agree with that calculation here.
    if (stride != rowStride(width, info.bitsPerPixel))
        throw XAssumption(kWidthInBytes);
    if (header[L::kBmhdByte13] != 0)
        throw XAssumption(kByte13);
    if (header[L::kBmhdFill0] != L::kFill)
        throw XAssumption(kFill0);
    if (header[L::kBmhdFill1] != L::kFill)
        throw XAssumption(kFill1);

    if (info.indexed) {
        // The map is optional, so its id is looked at first and GPLColourMapSection then reads the
        // whole section, header included. A map found here replaces the texture-wide palette for
        // this level.
        if (peekId(file) == GPLColourMapSection::kId) {
            mPalette = GPLColourMapSection(file).palette();
            mHasOwnColourMap = true;
        } else if (mPalette.isEmpty()) {
            // With no palette from either source the 16 indices become even greys, from 17 x 0 = 0
            // to 17 x 15 = 255. mHasOwnColourMap stays false, so they are not written out as a
            // map.
            mPalette.reset(new Palette());
            for (std::uint32_t k = 0; k < kGreyEntries; ++k) {
                const std::uint8_t grey = std::uint8_t(17 * k);
                mPalette->addIfAbsent(Colour(grey, grey, grey, 255));
            }
        }
    }

    const SectionHeader data(file);
    if (data.id() != L::kDataId)
        throw XAssumption(kNotData);
    // Multiplied in 64 bits, so a large height cannot wrap round to a size that happens to match.
    if (data.size() != std::uint64_t(stride) * height)
        throw XAssumption(kDataSize);
    // Comes before the allocation, so that a size the file cannot supply is met before memory is
    // claimed for it.
    file->checkReadable(data.size());
    std::vector<unsigned char> bytes(data.size());
    file->read(data.size(), bytes.data());

    mBitmap.reset(new Bitmap(height, width));
    // A level without columns has no pixels, however many rows it claims.
    const std::uint32_t decodedRows = width == 0 ? 0 : height;
    for (std::uint32_t row = 0; row < decodedRows; ++row) {
        const unsigned char* line = bytes.data() + std::size_t(stride) * row;
        for (std::uint32_t column = 0; column < width; ++column) {
            if (info.indexed) {
                const unsigned char pair = line[column / 2];
                // The left pixel of a pair is the high nibble: byte 0x3A gives index 3 at column 0
                // and 10 at column 1.
                const std::uint32_t index = column % 2 == 0 ? pair >> 4 : pair & 15;
                if (index >= mPalette->size())
                    throw XAssumption(kIndexBeyondPalette);
                mBitmap->setPixel(row, column, mPalette->colourAt(index));
            } else {
                mBitmap->setPixel(row, column, decode16(mFormat, readU16(line + 2 * std::size_t(column))));
            }
        }
    }
}

// Has to match what writeEncoded puts out, because the room checks in write and in
// GPLMipSection::write rely on it.
std::uint64_t GPLBitmapSection::encodedSize() const
{
    const std::uint64_t rows = rowStride(mBitmap->width(), formatInfo(mFormat).bitsPerPixel) * mBitmap->height();
    const std::uint64_t colourMap
        = mHasOwnColourMap ? SectionHeader::kSize + GPLColourMapSection::kEntrySize * std::uint64_t(mPalette->size()) : 0;
    return L::kLevelOverhead + colourMap + rows;
}

std::vector<unsigned char> GPLBitmapSection::encodeRows() const
{
    // writeEncoded reaches the colour map only after two headers are out, so its limit is tested
    // here, while nothing has been written.
    if (mHasOwnColourMap)
        GPLColourMapSection::checkWritable(*mPalette);
    const Format& info = formatInfo(mFormat);
    const std::uint32_t width = mBitmap->width();
    const std::uint32_t height = mBitmap->height();
    const std::uint32_t stride = std::uint32_t(rowStride(width, info.bitsPerPixel));
    // The zero fill matters: nibbles are OR-ed into place, and with an odd width the last pixel's
    // unused low nibble stays 0.
    std::vector<unsigned char> rows(std::size_t(stride) * height, 0);
    const std::uint32_t encodedRows = width == 0 ? 0 : height;
    for (std::uint32_t row = 0; row < encodedRows; ++row) {
        unsigned char* line = rows.data() + std::size_t(stride) * row;
        for (std::uint32_t column = 0; column < width; ++column) {
            const Colour colour = mBitmap->pixel(row, column);
            if (info.indexed) {
                // Needs an exact match, so after an edit that blends colours, such as reduce, the
                // bitmap must be quantised to this palette first.
                const std::size_t index = mPalette->indexOf(colour);
                // A colour map may hold up to 256 entries, but a nibble stores only 0 to 15.
                if (index > 15)
                    throw XAssumption(kIndexTooWide);
                line[column / 2] |= std::uint8_t(column % 2 == 0 ? index << 4 : index);
            } else {
                writeU16(line + 2 * std::size_t(column), encode16(mFormat, colour));
            }
        }
    }
    return rows;
}

void GPLBitmapSection::write()
{
    // A level grown since it was read would run over whatever follows it in
    // the file; refuse before writing.
    if (encodedSize() > mFile->remaining())
        throw XAssumption(kNoRoom);
    // encodeRows finishes before writeEncoded starts, so a colour that cannot be encoded raises
    // with the file untouched.
    writeEncoded(encodeRows());
}

// The rows must come from encodeRows on the bitmap as it is now: the header fields are taken from
// the bitmap, but the data size from the rows.
void GPLBitmapSection::writeEncoded(const std::vector<unsigned char>& rows)
{
    const std::uint32_t width = mBitmap->width();
    const std::uint32_t height = mBitmap->height();
    const std::uint32_t stride = std::uint32_t(rowStride(width, formatInfo(mFormat).bitsPerPixel));
    const std::uint32_t dataSize = std::uint32_t(rows.size());
    // The BMAP size covers the sections nested in it, so a colour map adds its own header and
    // entries.
    std::uint32_t bmapSize = dataSize + L::kBmapSizeOverhead;
    if (mHasOwnColourMap)
        bmapSize += SectionHeader::kSize + GPLColourMapSection::kEntrySize * std::uint32_t(mPalette->size());
    SectionHeader(mFile, L::kBmapId, 0, bmapSize).write();
    SectionHeader(mFile, L::kBmhdId, 0, L::kBmhdSize).write();
    unsigned char header[L::kBmhdBytes];
    header[L::kBmhdFormat] = mFormat;
    writeU32(header + L::kBmhdWidth, width);
    writeU32(header + L::kBmhdHeight, height);
    writeU32(header + L::kBmhdStride, stride);
    header[L::kBmhdByte13] = 0;
    header[L::kBmhdFill0] = L::kFill;
    header[L::kBmhdFill1] = L::kFill;
    mFile->write(L::kBmhdBytes, header);
    if (mHasOwnColourMap)
        GPLColourMapSection(mFile, mPalette).write();
    SectionHeader(mFile, L::kDataId, 0, dataSize).write();
    mFile->write(dataSize, rows.data());
}
