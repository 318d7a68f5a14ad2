#pragma once

#include "foundation/Colour.h"
#include "foundation/Handle.h"
#include "foundation/Palette.h"
#include "foundation/SubFile.h"
#include "foundation/TextureVertex.h"
#include "foundation/Vertex.h"
#include "images/Bitmap.h"

#include <cstdint>

/// A sprite: a flat textured rectangle of a given size in the world, placed
/// by the 3D objects that name it. Implemented once per engine format.
class SrbFile {
public:
    explicit SrbFile(const Handle<SubFile>& stream);
    virtual ~SrbFile();

    virtual std::uint32_t levelCount() = 0;
    virtual Handle<Bitmap> level(std::uint32_t index) = 0;
    virtual Handle<Bitmap> levelBitmap(std::uint32_t index) = 0;
    virtual bool isIndexed() = 0;
    virtual bool levelsHavePalettes() = 0;
    virtual bool extraFlag() = 0;
    virtual Handle<Palette> palette() = 0;
    virtual Handle<Palette> paletteHandle() = 0;
    virtual Colour averageColour() = 0;
    virtual std::uint8_t redBits() = 0;
    virtual std::uint8_t greenBits() = 0;
    virtual std::uint8_t blueBits() = 0;
    virtual std::uint8_t alphaBits() = 0;
    virtual std::int32_t transparency() = 0;
    /// Corners 1, 2 and 3 by number; any other value is corner 0.
    virtual Vertex cornerVertex(std::int32_t corner) = 0;
    virtual TextureVertex cornerTextureVertex(std::int32_t corner) = 0;
    virtual std::int32_t attributeCount();
    virtual std::int32_t attribute(std::int32_t index);
    virtual std::int32_t measureCount();
    virtual double measure(std::int32_t index);
    /// Writes the sprite back into the file it was read from, in place.
    virtual void write() = 0;

    /// The stream the sprite was read from.
    Handle<SubFile> stream() const { return mStream; }

protected:
    Handle<SubFile> mStream;
};
