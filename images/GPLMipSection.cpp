/*
 * Reads a texture's headers, optional shared colour map and chain of levels, and writes them back
 * over the same stretch of file. The constructor takes the format and shared map first, because
 * the levels are given that palette and compared with that format. write works in two phases: it
 * checks limits, adds up the size and encodes the rows in memory, then emits the sections in the
 * order the constructor reads them. The outermost size is filled in last, by going back to the
 * start.
 */
#include "images/GPLMipSection.h"

#include "foundation/Id.h"
#include "foundation/LittleEndian.h"
#include "foundation/SectionHeader.h"
#include "foundation/XAssumption.h"
#include "images/GPLColourMapSection.h"
#include "images/MipDimensions.h"
#include "images/N2MipLayout.h"

#include <algorithm>

namespace {

/// The N2 layout but for the first id.
using L = N2MipLayout;
const std::uint32_t kMipId = makeId(' ', 'M', 'I', 'P');
/// Offsets within the MPHD bytes where the GPL header differs: the average
/// colour's four bytes in place of the N2 index, then the repeat value.
const std::uint32_t kAverageColour = L::kMphdAverageIndex;
const std::uint32_t kRepeat = L::kMphdReserved;
// Both repeat bits together, 1 | 2; anything larger has a bit with no known meaning.
const std::uint8_t kMaxRepeat = 3;
const std::uint8_t kNoRepeatU = 1;
const std::uint8_t kNoRepeatV = 2;

const char* const kNotMip = "GPL MIP file id not MIP";
const char* const kNoHeader = "GPL mip header not found";
const char* const kHeaderSize = "GPL mip header incorrect size";
const char* const kUnknownRepeat = "GPL mip repeat value unknown";
const char* const kUnknownFormat = "GPL MIP file mip header unknown format";
const char* const kFill0 = "GPL MIP file mip header fill byte 0 not blank";
const char* const kFill1 = "GPL MIP file mip header fill byte 1 not blank";
const char* const kHeightMismatch = "GPL bitmap file height mismatch";
const char* const kWidthMismatch = "GPL bitmap file width mismatch";
const char* const kRedMismatch = "GPL bitmap red mismatch";
const char* const kGreenMismatch = "GPL bitmap green mismatch";
const char* const kBlueMismatch = "GPL bitmap blue mismatch";
const char* const kAlphaMismatch = "GPL bitmap alpha mismatch";
const char* const kTransparencyMismatch = "GPL bitmap transparency mismatch";
const char* const kPaletteMismatch = "GPL bitmap palette mismatch";
const char* const kNoLevels = "GPL MIP file write needs at least one level";
const char* const kLevelTooSmall = "GPL MIP file write needs a level 0 of at least 2 x 2 pixels";
const char* const kNoRoom = "GPL MIP file write does not fit in the file";

} // namespace

GPLMipSection::GPLMipSection(const Handle<SubFile>& file) : mFile(file)
{
    if (SectionHeader(file).id() != kMipId)
        throw XAssumption(kNotMip);
    const SectionHeader mphd(file);
    if (mphd.id() != L::kMphdId)
        throw XAssumption(kNoHeader);
    if (mphd.size() != L::kMphdSize)
        throw XAssumption(kHeaderSize);
    unsigned char header[L::kMphdBytes];
    file->read(L::kMphdBytes, header);
    mFormat = header[L::kMphdFormat];
    const std::uint32_t widthExponent = readU32(header + L::kMphdWidthExponent);
    const std::uint32_t heightExponent = readU32(header + L::kMphdHeightExponent);
    // Stored as blue, green, red, alpha, the same order as a colour map entry.
    mAverageColour = Colour(header[kAverageColour + 2], header[kAverageColour + 1], header[kAverageColour], header[kAverageColour + 3]);
    const std::uint8_t repeat = header[kRepeat];
    // The stored bits switch repeating off: 0 repeats both ways, 1 stops U alone and 3 stops both.
    mRepeatsU = (repeat & kNoRepeatU) == 0;
    mRepeatsV = (repeat & kNoRepeatV) == 0;
    const std::uint32_t levelCount = readU32(header + L::kMphdLevelCount);
    if (repeat > kMaxRepeat)
        throw XAssumption(kUnknownRepeat);
    if (mFormat > GPLBitmapSection::kMaxFormat)
        throw XAssumption(kUnknownFormat);
    if (header[L::kMphdFill0] != L::kFill)
        throw XAssumption(kFill0);
    if (header[L::kMphdFill1] != L::kFill)
        throw XAssumption(kFill1);

    // Only valid after the format check above, since the table lookup itself is unchecked.
    const GPLBitmapSection::Format& info = formatInfo();
    // The shared map lies ahead of the levels and must be read before them, as their constructor
    // receives it as the palette to fall back on.
    if (info.indexed && peekId(file) == GPLColourMapSection::kId) {
        mPalette = GPLColourMapSection(file).palette();
        mHasColourMap = true;
    }

    // The count is not checked: room only for the levels the file can hold.
    mLevels.reserve(std::min(levelCount, file->remaining() / L::kLevelOverhead));
    for (std::uint32_t i = 0; i < levelCount; ++i) {
        const Handle<GPLBitmapSection> level(new GPLBitmapSection(file, mPalette));
        mLevels.push_back(level);
        if (level->bitmap()->height() != levelDimension(heightExponent, i))
            throw XAssumption(kHeightMismatch);
        if (level->bitmap()->width() != levelDimension(widthExponent, i))
            throw XAssumption(kWidthMismatch);
        // The depths and the transparency are compared instead of the format codes. No two rows of
        // the format table agree in all five values, so a level passing these checks has the
        // texture's own format.
        if (level->redBits() != info.redBits)
            throw XAssumption(kRedMismatch);
        if (level->greenBits() != info.greenBits)
            throw XAssumption(kGreenMismatch);
        if (level->blueBits() != info.blueBits)
            throw XAssumption(kBlueMismatch);
        if (level->alphaBits() != info.alphaBits)
            throw XAssumption(kAlphaMismatch);
        if (level->transparency() != info.transparency)
            throw XAssumption(kTransparencyMismatch);
        if (info.indexed) {
            // Level 0 decides whether the levels carry maps and the rest must follow it. A map in
            // level 0 but none in level 1 raises, as does any level map beside a shared one.
            if (i == 0)
                mLevelsHavePalettes = level->hasOwnColourMap();
            if ((mHasColourMap && level->hasOwnColourMap()) || level->hasOwnColourMap() != mLevelsHavePalettes)
                throw XAssumption(kPaletteMismatch);
        }
    }
}

void GPLMipSection::write()
{
    if (mLevels.empty())
        throw XAssumption(kNoLevels);
    const Handle<Bitmap> first = mLevels[0]->bitmap();
    // The average colour reduces level 0 by its exponents, which must be 1 or more.
    if (first->width() < 2 || first->height() < 2)
        throw XAssumption(kLevelTooSmall);
    // Everything is checked and encoded before the first byte is written, so
    // a texture that cannot be written leaves the file as it was.
    const std::uint32_t start = mFile->tell();
    // Summed in 64 bits so that large levels cannot wrap the total and slip past the room check.
    std::uint64_t total = L::kMipOverhead;
    if (mHasColourMap) {
        // GPLColourMapSection::write makes this check too, but by then the MIP and MPHD headers
        // would already be overwritten.
        GPLColourMapSection::checkWritable(*mPalette);
        total += SectionHeader::kSize + GPLColourMapSection::kEntrySize * std::uint64_t(mPalette->size());
    }
    for (const Handle<GPLBitmapSection>& level : mLevels)
        total += level->encodedSize();
    if (total > mFile->remaining())
        throw XAssumption(kNoRoom);
    // Holds the encoded rows of all levels at once, so memory use grows with the whole chain and
    // not just its largest level.
    std::vector<std::vector<unsigned char>> rows;
    rows.reserve(mLevels.size());
    for (const Handle<GPLBitmapSection>& level : mLevels)
        rows.push_back(level->encodeRows());

    // Taken from level 0 as it is now. If its size has changed, the other levels must be resized
    // to suit, because the constructor compares them with these exponents on the next read.
    const std::uint32_t widthExponent = exponentFor(first->width());
    const std::uint32_t heightExponent = exponentFor(first->height());
    // The colour of the top-left block of exponent-many rows and columns.
    Bitmap reduced(*first);
    // Done on a copy because reduce shrinks the image it is called on. With both exponents 8 the
    // blocks are 8 x 8, so pixel (0, 0) averages the first 64 pixels.
    reduced.reduce(heightExponent, widthExponent);
    mAverageColour = reduced.pixel(0, 0);

    // The size 0 only holds the place; the header is written again at the end.
    SectionHeader(mFile, kMipId, 0, 0).write();
    SectionHeader(mFile, L::kMphdId, 0, L::kMphdSize).write();
    unsigned char header[L::kMphdBytes];
    header[L::kMphdFormat] = mFormat;
    writeU32(header + L::kMphdWidthExponent, widthExponent);
    writeU32(header + L::kMphdHeightExponent, heightExponent);
    header[kAverageColour] = mAverageColour.blue;
    header[kAverageColour + 1] = mAverageColour.green;
    header[kAverageColour + 2] = mAverageColour.red;
    header[kAverageColour + 3] = mAverageColour.alpha;
    // Mirrors the constructor: repeating both ways gives 0, repeating in V alone gives 1, and
    // neither gives 3.
    header[kRepeat] = std::uint8_t((mRepeatsU ? 0 : kNoRepeatU) | (mRepeatsV ? 0 : kNoRepeatV));
    writeU32(header + L::kMphdLevelCount, levelCount());
    header[L::kMphdFill0] = L::kFill;
    header[L::kMphdFill1] = L::kFill;
    mFile->write(L::kMphdBytes, header);
    if (mHasColourMap)
        GPLColourMapSection(mFile, mPalette).write();
    // Rows and levels are paired by index, so neither the chain nor a bitmap may change between
    // encoding and this loop.
    for (std::size_t i = 0; i < mLevels.size(); ++i)
        mLevels[i]->writeEncoded(rows[i]);

    mFile->seek(start);
    // The size runs from the end of this header to the end of the file, not just to the last byte
    // written. The stream is left right after this header, so a caller must seek before using it
    // again.
    SectionHeader(mFile, kMipId, 0, mFile->size() - start - SectionHeader::kSize).write();
}
