#pragma once

#include "foundation/Colour.h"
#include "foundation/Handle.h"
#include "foundation/Palette.h"
#include "foundation/SubFile.h"
#include "images/Bitmap.h"

#include <cstdint>

/// A texture: a chain of mip levels, each half the size of the one before.
/// Implemented once per engine format. Level indices are not checked: callers
/// pass index < levelCount.
class MipFile {
public:
    explicit MipFile(const Handle<SubFile>& stream);
    virtual ~MipFile();

    virtual std::uint32_t levelCount() = 0;
    virtual Handle<Bitmap> level(std::uint32_t index) = 0;
    virtual Handle<Bitmap> levelBitmap(std::uint32_t index) = 0;
    virtual bool isIndexed() = 0;
    virtual bool levelsHavePalettes() = 0;
    virtual Handle<Palette> palette() = 0;
    virtual Handle<Palette> paletteHandle() = 0;
    /// The texture's representative colour, looked up when asked.
    virtual Colour averageColour() = 0;
    virtual std::uint8_t redBits() = 0;
    virtual std::uint8_t greenBits() = 0;
    virtual std::uint8_t blueBits() = 0;
    virtual std::uint8_t alphaBits() = 0;
    /// 0 for none; 1 or 2 for the engine's kinds of transparency.
    virtual std::int32_t transparency() = 0;
    virtual bool repeatsU() = 0;
    virtual bool repeatsV() = 0;
    virtual std::int32_t attributeCount() = 0;
    virtual std::int32_t attribute(std::int32_t index) = 0;
    /// Re-encodes the levels into the file they were read from, in place.
    virtual void write() = 0;

    /// The stream the texture was read from.
    Handle<SubFile> stream() const { return mStream; }

protected:
    Handle<SubFile> mStream;
};
