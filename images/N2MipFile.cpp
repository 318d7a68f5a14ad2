/*
 * Presents a file that is nothing but an N2 MIP structure as a texture. The constructor gets the
 * palette and reads the structure once; after that the questions about levels, colours and bits go
 * to the one section object it keeps, and write sends that object back to offset 0.
 */
#include "images/N2MipFile.h"

#include "images/TrackPalette.h"

N2MipFile::N2MipFile(const Handle<SubFile>& stream, FileFactory* factory) : MipFile(stream)
{
    // The palette has to exist first, because the section turns indices into colours while it
    // reads.
    const Handle<Palette> palette = trackPalette(factory);
    // The section reads from the current position, so the rewind belongs directly before it.
    mStream->seek(0);
    mSection.reset(new N2MipSection(mStream, palette));
}

N2MipFile::~N2MipFile() = default;

std::uint32_t N2MipFile::levelCount()
{
    return mSection->levelCount();
}

Handle<Bitmap> N2MipFile::level(std::uint32_t index)
{
    return mSection->level(index);
}

Handle<Bitmap> N2MipFile::levelBitmap(std::uint32_t index)
{
    return mSection->level(index);
}

Handle<Palette> N2MipFile::palette()
{
    return mSection->palette();
}

Handle<Palette> N2MipFile::paletteHandle()
{
    return mSection->palette();
}

Colour N2MipFile::averageColour()
{
    return mSection->averageColour();
}

std::uint8_t N2MipFile::redBits()
{
    return mSection->redBits();
}

std::uint8_t N2MipFile::greenBits()
{
    return mSection->greenBits();
}

std::uint8_t N2MipFile::blueBits()
{
    return mSection->blueBits();
}

std::uint8_t N2MipFile::alphaBits()
{
    return mSection->alphaBits();
}

// Reports only kinds 0 and 1; kind 2 of the base interface does not occur here.
std::int32_t N2MipFile::transparency()
{
    return mSection->isTransparent() ? 1 : 0;
}

bool N2MipFile::repeatsU()
{
    return mSection->repeatsU();
}

bool N2MipFile::repeatsV()
{
    return mSection->repeatsV();
}

void N2MipFile::write()
{
    // The structure starts the file; the stream is wherever the last read or
    // another window left it.
    mStream->seek(0);
    mSection->write();
}
