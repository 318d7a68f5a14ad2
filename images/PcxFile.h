#pragma once

#include "foundation/Handle.h"
#include "foundation/Palette.h"
#include "foundation/SubFile.h"

/// The 256-colour palette of a PCX file: its last 768 bytes, red, green and
/// blue per entry. Nothing else of the file is read or written.
class PcxFile {
public:
    /// Loads the palette at once; XFileSeek when the file is shorter than 768 bytes.
    explicit PcxFile(const Handle<SubFile>& file);
    virtual ~PcxFile();

    /// The shared palette: a change through it is seen by every holder and
    /// reaches the file with savePalette.
    virtual Handle<Palette> palette();
    virtual Handle<Palette> paletteHandle();
    /// Writes the first 256 entries over the last 768 bytes, in one write.
    virtual void savePalette();

private:
    Handle<SubFile> mFile;
    Handle<Palette> mPalette;
};
