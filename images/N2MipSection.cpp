/*
 * Reads a MIP header and its chain of levels, and writes them back in place. Reading runs strictly
 * forward: each N2BitmapSection starts where the one before stopped, and its size and transparency
 * are then compared with what the header promises. Writing has two phases: first the checks, the
 * encoding of the levels and the new average colour, which may raise, and then the output. The MIP
 * header goes out twice, at the start to hold its place and at the end with its size. The levels
 * share the one palette handle given to the constructor.
 */
#include "images/N2MipSection.h"

#include "foundation/LittleEndian.h"
#include "foundation/SectionHeader.h"
#include "foundation/XAssumption.h"
#include "images/MipDimensions.h"
#include "images/N2MipLayout.h"

namespace {
const char* const kNotMip = "N2 MIP file id not MIP";
const char* const kNoHeader = "N2 mip header not found";
const char* const kHeaderSize = "N2 mip header incorrect size";
const char* const kUnknownFormat = "N2 MIP file mip header unknown format";
const char* const kReserved = "N2 MIP file mip header reserved not zero";
const char* const kFill0 = "N2 MIP file mip header fill byte 0 not blank";
const char* const kFill1 = "N2 MIP file mip header fill byte 1 not blank";
const char* const kHeightMismatch = "N2 bitmap file height mismatch";
const char* const kWidthMismatch = "N2 bitmap file width mismatch";
const char* const kRedMismatch = "N2 bitmap red mismatch";
const char* const kGreenMismatch = "N2 bitmap green mismatch";
const char* const kBlueMismatch = "N2 bitmap blue mismatch";
const char* const kAlphaMismatch = "N2 bitmap alpha mismatch";
const char* const kTransparencyMismatch = "N2 bitmap transparency mismatch";
const char* const kAverageBeyondPalette = "N2 MIP file average colour index beyond palette";
const char* const kNoLevels = "N2 MIP file write needs at least one level";
const char* const kLevelTooSmall = "N2 MIP file write needs a level 0 of at least 2 x 2 pixels";
const char* const kNoRoom = "N2 MIP file write does not fit in the file";

using L = N2MipLayout;
} // namespace

N2MipSection::N2MipSection(const Handle<SubFile>& stream, const Handle<Palette>& palette)
    : mStream(stream), mPalette(palette)
{
    const SectionHeader mip(mStream);
    if (mip.id() != L::kMipId)
        throw XAssumption(kNotMip);

    const SectionHeader mphd(mStream);
    if (mphd.id() != L::kMphdId)
        throw XAssumption(kNoHeader);
    if (mphd.size() != L::kMphdSize)
        throw XAssumption(kHeaderSize);

    // As with BMHD, the two fill bytes lie outside the declared 18 but must be read, or level 0
    // would start two bytes early.
    unsigned char header[L::kMphdBytes];
    mStream->read(L::kMphdBytes, header);
    mFormat = header[L::kMphdFormat];
    const std::uint32_t widthExponent = readU32(header + L::kMphdWidthExponent);
    const std::uint32_t heightExponent = readU32(header + L::kMphdHeightExponent);
    mAverageColourIndex = readU32(header + L::kMphdAverageIndex);
    const std::uint32_t levelCount = readU32(header + L::kMphdLevelCount);
    // Wrapping is on for both axes whatever the header says; no header byte is consulted for it.
    mRepeatsU = true;
    mRepeatsV = true;

    if (mFormat > L::kMaxMipFormat)
        throw XAssumption(kUnknownFormat);
    if (header[L::kMphdReserved] != 0)
        throw XAssumption(kReserved);
    if (header[L::kMphdFill0] != L::kFill)
        throw XAssumption(kFill0);
    if (header[L::kMphdFill1] != L::kFill)
        throw XAssumption(kFill1);

    // The count is not trusted for any allocation: each level must be read
    // from the stream (52 bytes at least) before the next is tried.
    for (std::uint32_t i = 0; i < levelCount; ++i) {
        Handle<N2BitmapSection> level(new N2BitmapSection(mStream, mPalette));
        mLevels.push_back(level);
        const Handle<Bitmap> bitmap = level->bitmap();
        // With exponents 8 for width and 7 for height, level 0 must be 256 x 128 and level 1 128 x
        // 64. Level 8 must be 1 wide and 0 high, since its number has passed the height exponent.
        if (bitmap->height() != levelDimension(heightExponent, i))
            throw XAssumption(kHeightMismatch);
        if (bitmap->width() != levelDimension(widthExponent, i))
            throw XAssumption(kWidthMismatch);
        if (level->redBits() != redBits())
            throw XAssumption(kRedMismatch);
        if (level->greenBits() != greenBits())
            throw XAssumption(kGreenMismatch);
        if (level->blueBits() != blueBits())
            throw XAssumption(kBlueMismatch);
        if (level->alphaBits() != alphaBits())
            throw XAssumption(kAlphaMismatch);
        // Only the yes or no is compared, not the format number: a header of format 1 takes levels
        // of format 1 or 3, and a header of format 5 takes levels of format 2.
        if (level->isTransparent() != isTransparent())
            throw XAssumption(kTransparencyMismatch);
    }
}

// The constructor stores the index unchecked, so a file with an index beyond the palette still
// opens and the error appears only when the colour is asked for.
Colour N2MipSection::averageColour() const
{
    const Palette& colours = *mPalette;
    if (mAverageColourIndex >= colours.size())
        throw XAssumption(kAverageBeyondPalette);
    return colours.colourAt(mAverageColourIndex);
}

void N2MipSection::write()
{
    // The window's own position: another window over the same archive may
    // have moved the shared stream since this one was positioned.
    const std::uint32_t start = mStream->tell();
    if (mLevels.empty())
        throw XAssumption(kNoLevels);
    const Bitmap& top = *mLevels.front()->bitmap();
    // The average colour reduces level 0 by its exponents, which must be 1 or more.
    if (top.height() < 2 || top.width() < 2)
        throw XAssumption(kLevelTooSmall);
    // A single 256 x 256 level in format 2 needs 44 + 52 + 65536 = 65632 bytes. The room is
    // checked for the whole chain here because writeEncoded does not check it per level.
    std::uint64_t total = L::kMipOverhead;
    for (const auto& level : mLevels)
        total += level->encodedSize();
    if (total > mStream->remaining())
        throw XAssumption(kNoRoom);
    // The encoded rows of the whole chain are held in memory at once, the price of finding an
    // unstorable colour in the last level before the first has been written.
    std::vector<std::vector<unsigned char>> rows;
    rows.reserve(mLevels.size());
    for (const auto& level : mLevels)
        rows.push_back(level->encodeRows());

    // The inverse of levelDimension for level 0: a width of 256 gives 8, a height of 64 gives 6.
    const std::uint32_t widthExponent = exponentFor(top.width());
    const std::uint32_t heightExponent = exponentFor(top.height());

    // The representative colour summarises the top-left block of as many rows
    // and columns as the exponents say, not the whole level.
    Bitmap summary(top);
    summary.reduce(heightExponent, widthExponent);
    // Reducing can produce a colour the palette lacks, and indexOf raises for those; quantising
    // first brings the pixel to a palette colour. This still happens before any output.
    summary.quantise(mPalette);
    mAverageColourIndex = std::uint32_t(mPalette->indexOf(summary.pixel(0, 0)));

    // The size of 0 only holds the place: this header is written again at the end.
    SectionHeader(mStream, L::kMipId, 0, 0).write();
    SectionHeader(mStream, L::kMphdId, 0, L::kMphdSize).write();
    unsigned char header[L::kMphdBytes] = {};
    header[L::kMphdFormat] = mFormat;
    writeU32(header + L::kMphdWidthExponent, widthExponent);
    writeU32(header + L::kMphdHeightExponent, heightExponent);
    writeU32(header + L::kMphdAverageIndex, mAverageColourIndex);
    header[L::kMphdReserved] = 0;
    writeU32(header + L::kMphdLevelCount, levelCount());
    header[L::kMphdFill0] = L::kFill;
    header[L::kMphdFill1] = L::kFill;
    mStream->write(L::kMphdBytes, header);

    // rows was filled in the order of mLevels, so the same index pairs a level with its own
    // pixels.
    for (std::size_t i = 0; i < mLevels.size(); ++i)
        mLevels[i]->writeEncoded(rows[i]);

    // The size runs from behind this header to the end of the stream, so bytes left after the last
    // level count too. In a stream of 1000 bytes a structure at 0 declares 988, and one at 48
    // inside a sprite declares 940.
    mStream->seek(start);
    SectionHeader(mStream, L::kMipId, 0, mStream->size() - start - SectionHeader::kSize).write();
}
