#include "images/N2MipSection.h"

#include "foundation/Id.h"
#include "foundation/LittleEndian.h"
#include "foundation/SectionHeader.h"
#include "foundation/XAssumption.h"
#include "images/MipDimensions.h"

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

constexpr std::uint32_t kMipId = makeId('M', 'I', 'P', ' ');
constexpr std::uint32_t kMphdId = makeId('M', 'P', 'H', 'D');
constexpr std::uint32_t kMphdSize = 18;
/// The MPHD section declares 18 bytes; two fill bytes pad it to 20.
constexpr std::uint32_t kHeaderBytes = 20;
/// The MIP and MPHD section headers and the 20 header bytes.
constexpr std::uint32_t kStructureOverhead = 44;
constexpr std::uint32_t kSectionHeaderBytes = 12;
constexpr std::uint8_t kMaxFormat = 5;
constexpr std::uint8_t kBlank = 0x20;
} // namespace

N2MipSection::N2MipSection(const Handle<SubFile>& stream, const Handle<Palette>& palette)
    : mStream(stream), mPalette(palette)
{
    const SectionHeader mip(mStream);
    if (mip.id() != kMipId)
        throw XAssumption(kNotMip);

    const SectionHeader mphd(mStream);
    if (mphd.id() != kMphdId)
        throw XAssumption(kNoHeader);
    if (mphd.size() != kMphdSize)
        throw XAssumption(kHeaderSize);

    unsigned char header[kHeaderBytes];
    mStream->read(kHeaderBytes, header);
    mFormat = header[0];
    const std::uint32_t widthExponent = readU32(header + 1);
    const std::uint32_t heightExponent = readU32(header + 5);
    mAverageColourIndex = readU32(header + 9);
    const std::uint32_t levelCount = readU32(header + 14);
    mRepeatsU = true;
    mRepeatsV = true;

    if (mFormat > kMaxFormat)
        throw XAssumption(kUnknownFormat);
    if (header[13] != 0)
        throw XAssumption(kReserved);
    if (header[18] != kBlank)
        throw XAssumption(kFill0);
    if (header[19] != kBlank)
        throw XAssumption(kFill1);

    // The count is not trusted for any allocation: each level must be read
    // from the stream (52 bytes at least) before the next is tried.
    for (std::uint32_t i = 0; i < levelCount; ++i) {
        Handle<N2BitmapSection> level(new N2BitmapSection(mStream, mPalette));
        mLevels.push_back(level);
        const Handle<Bitmap> bitmap = level->bitmap();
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
        if (level->isTransparent() != isTransparent())
            throw XAssumption(kTransparencyMismatch);
    }
}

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
    const std::uint32_t start = mStream->position();
    if (mLevels.empty())
        throw XAssumption(kNoLevels);
    const Bitmap& top = *mLevels.front()->bitmap();
    // The average colour reduces level 0 by its exponents, which must be 1 or more.
    if (top.height() < 2 || top.width() < 2)
        throw XAssumption(kLevelTooSmall);
    std::uint64_t total = kStructureOverhead;
    for (const auto& level : mLevels)
        total += level->encodedSize();
    if (total > mStream->remaining())
        throw XAssumption(kNoRoom);
    std::vector<std::vector<unsigned char>> rows;
    rows.reserve(mLevels.size());
    for (const auto& level : mLevels)
        rows.push_back(level->encodeRows());

    const std::uint32_t widthExponent = exponentFor(top.width());
    const std::uint32_t heightExponent = exponentFor(top.height());

    // The representative colour summarises the top-left block of as many rows
    // and columns as the exponents say, not the whole level.
    Bitmap summary(top);
    summary.reduce(heightExponent, widthExponent);
    summary.quantise(mPalette);
    mAverageColourIndex = std::uint32_t(mPalette->indexOf(summary.pixel(0, 0)));

    SectionHeader(mStream, kMipId, 0, 0).write();
    SectionHeader(mStream, kMphdId, 0, kMphdSize).write();
    unsigned char header[kHeaderBytes] = {};
    header[0] = mFormat;
    writeU32(header + 1, widthExponent);
    writeU32(header + 5, heightExponent);
    writeU32(header + 9, mAverageColourIndex);
    header[13] = 0;
    writeU32(header + 14, levelCount());
    header[18] = kBlank;
    header[19] = kBlank;
    mStream->write(kHeaderBytes, header);

    for (std::size_t i = 0; i < mLevels.size(); ++i)
        mLevels[i]->writeEncoded(rows[i]);

    mStream->seek(start);
    SectionHeader(mStream, kMipId, 0, mStream->size() - start - kSectionHeaderBytes).write();
}
