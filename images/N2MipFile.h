#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"
#include "images/MipFile.h"
#include "images/N2MipSection.h"

class FileFactory;

/// An N2 texture file: the MIP structure at offset 0, its colours from the
/// track palette (the factory's "sunny" PCX).
class N2MipFile : public MipFile {
public:
    /// Opens the palette through the factory (which builds this texture and
    /// outlives it), then reads the whole file. Errors of either propagate.
    N2MipFile(const Handle<SubFile>& stream, FileFactory* factory);
    ~N2MipFile() override;

    std::uint32_t levelCount() override;
    Handle<Bitmap> level(std::uint32_t index) override;
    Handle<Bitmap> levelBitmap(std::uint32_t index) override;
    bool isIndexed() override { return true; }
    bool levelsHavePalettes() override { return false; }
    Handle<Palette> palette() override;
    Handle<Palette> paletteHandle() override;
    /// Raises XAssumption when the file's average colour index lies beyond the palette.
    Colour averageColour() override;
    std::uint8_t redBits() override;
    std::uint8_t greenBits() override;
    std::uint8_t blueBits() override;
    std::uint8_t alphaBits() override;
    std::int32_t transparency() override;
    bool repeatsU() override;
    bool repeatsV() override;
    std::int32_t attributeCount() override { return 0; }
    std::int32_t attribute(std::int32_t) override { return 0; }
    void write() override;

    Handle<N2MipSection> section() const { return mSection; }

private:
    Handle<N2MipSection> mSection;
};
