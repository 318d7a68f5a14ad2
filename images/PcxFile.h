#pragma once

#include "foundation/Handle.h"
#include "foundation/Palette.h"
#include "foundation/SubFile.h"

#include <cstdint>

/// The 256-colour palette of a PCX file: its last 768 bytes, red, green and
/// blue per entry. Nothing else of the file is read or written.
class PcxFile {
public:
    /// The palette's bytes at the end of the file.
    static constexpr std::uint32_t kPaletteSize = 768;

    /// Loads the palette at once; XFileSeek when the file is shorter than 768 bytes.
    explicit PcxFile(const Handle<SubFile>& file);
    virtual ~PcxFile();

    /// The shared palette: a change through it is seen by every holder and
    /// reaches the file with savePalette.
    virtual Handle<Palette> palette();
    virtual Handle<Palette> paletteHandle();
    /// Writes the first 256 entries over the last 768 bytes, in one write.
    virtual void savePalette();
    /// Writes the first 256 entries of palette over the last 768 bytes of a
    /// PCX file held in memory, as savePalette writes them to the file; size,
    /// the file's length, is at least kPaletteSize.
    static void writePalette(const Palette& palette, unsigned char* file, std::uint32_t size);

private:
    Handle<SubFile> mFile;
    Handle<Palette> mPalette;
};
