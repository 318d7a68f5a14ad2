#pragma once

#include "images/GPLMipSection.h"
#include "images/MipFile.h"

/// A GPL texture: 4-bit indices into colour maps stored in the file, or
/// 16-bit direct colours. Needs no track palette.
class GPLMipFile : public MipFile {
public:
    /// Reads the texture from the start of the stream. An indexed texture
    /// with no colour map at all raises XAssumption "GPL MIP file no palette".
    explicit GPLMipFile(const Handle<SubFile>& file);

    std::uint32_t levelCount() override { return mSection->levelCount(); }
    Handle<Bitmap> level(std::uint32_t index) override { return mSection->level(index)->bitmap(); }
    Handle<Bitmap> levelBitmap(std::uint32_t index) override { return level(index); }
    bool isIndexed() override { return mSection->formatInfo().indexed; }
    /// True when level 0 carries its own colour map.
    bool levelsHavePalettes() override { return mSection->levelsHavePalettes(); }
    /// The texture-wide colour map; an empty handle when there is none.
    Handle<Palette> palette() override { return mSection->palette(); }
    Handle<Palette> paletteHandle() override { return mSection->palette(); }
    Colour averageColour() override { return mSection->averageColour(); }
    std::uint8_t redBits() override { return mSection->formatInfo().redBits; }
    std::uint8_t greenBits() override { return mSection->formatInfo().greenBits; }
    std::uint8_t blueBits() override { return mSection->formatInfo().blueBits; }
    std::uint8_t alphaBits() override { return mSection->formatInfo().alphaBits; }
    std::int32_t transparency() override { return mSection->formatInfo().transparency; }
    bool repeatsU() override { return mSection->repeatsU(); }
    bool repeatsV() override { return mSection->repeatsV(); }
    std::int32_t attributeCount() override { return 0; }
    std::int32_t attribute(std::int32_t) override { return 0; }
    /// Re-encodes the texture over the one it was read from, from the start
    /// of the stream.
    void write() override;

    Handle<GPLMipSection> section() const { return mSection; }

private:
    Handle<GPLMipSection> mSection;
};
