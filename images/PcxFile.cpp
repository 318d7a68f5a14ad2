#include "images/PcxFile.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kEntryCount = 256;
constexpr std::uint32_t kPaletteSize = PcxFile::kPaletteSize;
static_assert(kPaletteSize == 3 * kEntryCount);

/// Where the palette starts: 768 bytes before the end. A shorter file gives a
/// target past its end, which the seek refuses; no unsigned wrap is involved.
std::uint32_t paletteStart(const SubFile& file)
{
    return file.size() >= kPaletteSize ? file.size() - kPaletteSize : file.size() + 1;
}

/// The first 256 entries, red, green and blue per entry.
void encode(const Palette& palette, unsigned char* bytes)
{
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        const Colour colour = palette.colourAt(i);
        bytes[3 * i] = colour.red;
        bytes[3 * i + 1] = colour.green;
        bytes[3 * i + 2] = colour.blue;
    }
}

} // namespace

PcxFile::PcxFile(const Handle<SubFile>& file) : mFile(file)
{
    mFile->seek(paletteStart(*mFile));
    unsigned char bytes[kPaletteSize];
    mFile->read(kPaletteSize, bytes);
    mPalette.reset(new Palette(kEntryCount));
    for (std::size_t i = 0; i < kEntryCount; ++i)
        mPalette->setColourAt(i, Colour(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]));
}

PcxFile::~PcxFile() = default;

Handle<Palette> PcxFile::palette()
{
    return mPalette;
}

Handle<Palette> PcxFile::paletteHandle()
{
    return mPalette;
}

void PcxFile::savePalette()
{
    mFile->seek(paletteStart(*mFile));
    unsigned char bytes[kPaletteSize];
    encode(*mPalette, bytes);
    mFile->write(kPaletteSize, bytes);
}

void PcxFile::writePalette(const Palette& palette, unsigned char* file, std::uint32_t size)
{
    encode(palette, file + (size - kPaletteSize));
}
