/*
 * Converts between a CMAP section in the stream and a Palette. The reading constructor checks the
 * header before it takes in the entries, and write applies the same entry limit, then encodes in
 * memory before emitting header and bytes. Both directions must keep the same byte order, or red
 * and blue would trade places.
 */
#include "images/GPLColourMapSection.h"

#include "foundation/SectionHeader.h"
#include "foundation/XAssumption.h"

#include <vector>

namespace {
const char* const kNotCmap = "GPL palette header id not CMAP";
const char* const kIncorrectSize = "GPL CMAP incorrect size";
const char* const kTooManyEntries = "GPL CMAP more than 256 entries";
const char* const kTooManyToWrite = "GPL CMAP palette to write has more than 256 entries";
} // namespace

GPLColourMapSection::GPLColourMapSection(const Handle<SubFile>& file) : mFile(file)
{
    const SectionHeader header(file);
    if (header.id() != kId)
        throw XAssumption(kNotCmap);
    if (header.size() % kEntrySize != 0)
        throw XAssumption(kIncorrectSize);
    const std::uint32_t entries = header.size() / kEntrySize;
    if (entries > kMaxEntries)
        throw XAssumption(kTooManyEntries);
    // The checks above cap this at 256 x 4 = 1024 bytes, whatever size the header claims.
    std::vector<unsigned char> bytes(header.size());
    file->read(header.size(), bytes.data());
    mPalette.reset(new Palette(entries));
    for (std::uint32_t k = 0; k < entries; ++k) {
        const unsigned char* e = bytes.data() + kEntrySize * k;
        // The bytes 10 20 30 FF in hex become red 0x30, green 0x20, blue 0x10, opaque.
        mPalette->setColourAt(k, Colour(e[2], e[1], e[0], e[3]));
    }
}

GPLColourMapSection::GPLColourMapSection(const Handle<SubFile>& file, const Handle<Palette>& palette)
    : mFile(file), mPalette(palette)
{
}

// Separate from write so that callers with headers to put out first can test the limit before they
// start.
void GPLColourMapSection::checkWritable(const Palette& palette)
{
    if (palette.size() > kMaxEntries)
        throw XAssumption(kTooManyToWrite);
}

void GPLColourMapSection::write()
{
    checkWritable(*mPalette);
    const std::size_t entries = mPalette->size();
    std::vector<unsigned char> bytes;
    bytes.reserve(kEntrySize * entries);
    for (std::size_t k = 0; k < entries; ++k) {
        const Colour c = mPalette->colourAt(k);
        bytes.insert(bytes.end(), {c.blue, c.green, c.red, c.alpha});
    }
    SectionHeader(mFile, kId, 0, std::uint32_t(bytes.size())).write();
    mFile->write(std::uint32_t(bytes.size()), bytes.data());
}
