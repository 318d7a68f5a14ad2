/*
 * Turns one palette-indexed mip level into a bitmap of colours and back. The constructor checks
 * the BMAP, BMHD and DATA headers in file order, then maps each stored index through the palette;
 * encodeRows makes the opposite lookup from the bitmap's present pixels. The format byte read at
 * the start is kept and governs both directions. Writing is split in two, encodeRows and then
 * writeEncoded, so that a caller with several levels can encode them before the first byte goes
 * out; write joins the two for a single level and adds the room check.
 */
#include "images/N2BitmapSection.h"

#include "foundation/LittleEndian.h"
#include "foundation/SectionHeader.h"
#include "foundation/XAssumption.h"
#include "images/MipDimensions.h"
#include "images/N2MipLayout.h"

#include <vector>

namespace {
const char* const kNotBmap = "N2 id not BMAP";
const char* const kNoHeader = "N2 bitmap header not found";
const char* const kHeaderSize = "N2 bitmap header incorrect size";
const char* const kUnknownFormat = "N2 bitmap header unknown format";
const char* const kStride = "N2 bitmap header width in bytes incorrect";
const char* const kByte13 = "N2 bitmap header byte 13 not zero";
const char* const kFill0 = "N2 bitmap header fill byte 0 not blank";
const char* const kFill1 = "N2 bitmap header fill byte 1 not blank";
const char* const kNotData = "N2 bitmap data header id not DATA";
const char* const kDataSize = "N2 bitmap data incorrect size";
const char* const kIndexBeyondPalette = "N2 bitmap pixel index beyond palette";
const char* const kFormat1Range = "N2 bitmap format 1 colour beyond the first 16 palette entries";
const char* const kByteRange = "N2 bitmap colour beyond the first 256 palette entries";
const char* const kNoRoom = "N2 bitmap write does not fit in the file";

using L = N2MipLayout;
// The decoder gives this value to index 0 of format 3, and the encoder must recognise the same
// value to turn it back into 0.
const Colour kTransparent(0, 0, 0, 0);

// Takes each format but 1 for an 8-bit one, so the constructor has to refuse unknown formats
// before it asks for a stride.
std::uint32_t bitsPerPixel(std::uint8_t format)
{
    return format == L::kFormat4Bit ? 4 : 8;
}

// Five pixels in format 1 are 20 bits, padded to one word: 4 bytes. In format 2 they are 40 bits,
// padded to two words: 8 bytes.
std::uint64_t strideOf(std::uint32_t width, std::uint8_t format)
{
    return rowStride(width, bitsPerPixel(format));
}
} // namespace

N2BitmapSection::N2BitmapSection(const Handle<SubFile>& stream, const Handle<Palette>& palette)
    : mStream(stream), mPalette(palette)
{
    // Constructing a SectionHeader from the stream reads it there, so the order of these
    // declarations is the order of the file.
    const SectionHeader bmap(mStream);
    if (bmap.id() != L::kBmapId)
        throw XAssumption(kNotBmap);

    const SectionHeader bmhd(mStream);
    if (bmhd.id() != L::kBmhdId)
        throw XAssumption(kNoHeader);
    if (bmhd.size() != L::kBmhdSize)
        throw XAssumption(kHeaderSize);

    // The section declares 14 bytes but 16 are read: the two fill bytes must be consumed too, or
    // the DATA header would be looked for two bytes early.
    unsigned char header[L::kBmhdBytes];
    mStream->read(L::kBmhdBytes, header);
    mFormat = header[L::kBmhdFormat];
    const std::uint32_t width = readU32(header + L::kBmhdWidth);
    const std::uint32_t height = readU32(header + L::kBmhdHeight);
    const std::uint32_t stride = readU32(header + L::kBmhdStride);

    if (mFormat < L::kFormat4Bit || mFormat > L::kFormat8BitTransparent)
        throw XAssumption(kUnknownFormat);
    // The computed stride is 64-bit, so a width whose rows need more than 32 bits cannot match the
    // stored field. From here on, stride covers width pixels, which the row indexing below relies
    // on.
    if (stride != strideOf(width, mFormat))
        throw XAssumption(kStride);
    if (header[L::kBmhdByte13] != 0)
        throw XAssumption(kByte13);
    if (header[L::kBmhdFill0] != L::kFill)
        throw XAssumption(kFill0);
    if (header[L::kBmhdFill1] != L::kFill)
        throw XAssumption(kFill1);

    const SectionHeader data(mStream);
    if (data.id() != L::kDataId)
        throw XAssumption(kNotData);
    // Multiplied in 64 bits: a stride of 65536 with a height of 65536 would wrap to 0 in 32 bits
    // and agree with an empty DATA section.
    if (data.size() != std::uint64_t(stride) * height)
        throw XAssumption(kDataSize);

    // The declared rows must be in the file before any memory is taken for
    // them; the bitmap then holds at most two pixels per data byte.
    const std::uint32_t dataSize = data.size();
    mStream->checkReadable(dataSize);

    std::vector<unsigned char> rows(dataSize);
    mStream->read(dataSize, rows.data());

    const Palette& colours = *mPalette;
    // A byte can name 256 entries and the palette may hold fewer. Index 0 of format 3 is handled
    // before this lookup and needs no entry.
    auto colourAt = [&colours](unsigned index) {
        if (index >= colours.size())
            throw XAssumption(kIndexBeyondPalette);
        return colours.colourAt(index);
    };

    // Height comes before width here, as row comes before column in setPixel and pixel.
    Handle<Bitmap> bitmap(new Bitmap(height, width));
    // A level without columns has no pixels, however many rows it claims.
    const std::uint32_t decodedRows = width == 0 ? 0 : height;
    for (std::uint32_t r = 0; r < decodedRows; ++r) {
        const unsigned char* row = rows.data() + std::size_t(r) * stride;
        for (std::uint32_t c = 0; c < width; ++c) {
            Colour colour;
            if (mFormat == L::kFormat4Bit) {
                // The even column sits in the high half of the byte: 0x3A gives index 3 for column
                // 0 and index 10 for column 1.
                const unsigned pair = row[c / 2];
                colour = colourAt(c % 2 == 0 ? pair >> 4 : pair & 0x0F);
            } else if (mFormat == L::kFormat8BitTransparent && row[c] == 0) {
                colour = kTransparent;
            } else {
                colour = colourAt(row[c]);
            }
            bitmap->setPixel(r, c, colour);
        }
    }
    mBitmap = bitmap;
}

// An 8 x 8 level in format 2 takes 52 + 8 * 8 = 116 bytes; in format 1 its stride is 4, which
// makes 52 + 32 = 84. The sum is 64-bit so that it can be compared with the room left without
// wrapping.
std::uint64_t N2BitmapSection::encodedSize() const
{
    return L::kLevelOverhead + strideOf(mBitmap->width(), mFormat) * mBitmap->height();
}

std::vector<unsigned char> N2BitmapSection::encodeRows() const
{
    const Bitmap& image = *mBitmap;
    const Palette& colours = *mPalette;
    const std::uint32_t height = image.height();
    const std::uint32_t width = image.width();
    const std::uint64_t stride = strideOf(width, mFormat);
    const std::size_t limit = mFormat == L::kFormat4Bit ? 16 : 256;

    // The zero fill does three jobs: it is the row padding, it is index 0 for transparent pixels,
    // and it lets the two halves of a 4-bit byte be combined with |=.
    std::vector<unsigned char> rows(std::size_t(stride * height), 0);
    const std::uint32_t encodedRows = width == 0 ? 0 : height;
    for (std::uint32_t r = 0; r < encodedRows; ++r) {
        unsigned char* row = rows.data() + std::size_t(r) * stride;
        for (std::uint32_t c = 0; c < width; ++c) {
            const Colour colour = image.pixel(r, c);
            // The transparent colour stands for index 0 whatever the palette holds, so it must not
            // reach indexOf, which raises for a colour the palette lacks.
            if (mFormat == L::kFormat8BitTransparent && colour == kTransparent)
                continue; // index 0, as the row starts
            const std::size_t index = colours.indexOf(colour);
            // Checked before the index is narrowed to a byte: 16 in format 1 would spill out of
            // its half, and 256 would become 0.
            if (index >= limit)
                throw XAssumption(mFormat == L::kFormat4Bit ? kFormat1Range : kByteRange);
            // Indices 3 and 10 in neighbouring columns become 0x30 and then 0x30 | 0x0A = 0x3A,
            // the reverse of the decoding.
            if (mFormat == L::kFormat4Bit)
                row[c / 2] |= std::uint8_t(c % 2 == 0 ? index * 16 : index);
            else
                row[c] = std::uint8_t(index);
        }
    }
    return rows;
}

void N2BitmapSection::write()
{
    // A level grown since it was read would run over whatever follows it in
    // the file (the next archive member, say); refuse before writing.
    if (encodedSize() > mStream->remaining())
        throw XAssumption(kNoRoom);
    // The rows are encoded before writeEncoded starts, so a colour that cannot be stored raises
    // while the file is still untouched.
    writeEncoded(encodeRows());
}

// The rows must come from encodeRows with the bitmap unchanged since: the data size is taken from
// rows, but width, height and stride from the bitmap, and the constructor refuses a level where
// they disagree.
void N2BitmapSection::writeEncoded(const std::vector<unsigned char>& rows)
{
    const std::uint32_t width = mBitmap->width();
    const std::uint32_t height = mBitmap->height();
    const std::uint32_t dataSize = std::uint32_t(rows.size());
    // The BMAP size counts what follows its own header: 40 bytes up to the pixels, then the rows.
    // An 8 x 8 level in format 2 declares 104.
    SectionHeader(mStream, L::kBmapId, 0, dataSize + L::kBmapSizeOverhead).write();
    SectionHeader(mStream, L::kBmhdId, 0, L::kBmhdSize).write();
    unsigned char header[L::kBmhdBytes] = {};
    header[L::kBmhdFormat] = mFormat;
    writeU32(header + L::kBmhdWidth, width);
    writeU32(header + L::kBmhdHeight, height);
    writeU32(header + L::kBmhdStride, std::uint32_t(strideOf(width, mFormat)));
    header[L::kBmhdByte13] = 0;
    header[L::kBmhdFill0] = L::kFill;
    header[L::kBmhdFill1] = L::kFill;
    mStream->write(L::kBmhdBytes, header);
    SectionHeader(mStream, L::kDataId, 0, dataSize).write();
    mStream->write(dataSize, rows.data());
}
