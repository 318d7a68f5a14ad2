#pragma once

#include "foundation/Handle.h"
#include "foundation/Palette.h"

class FileFactory;

/// The name, without extension, of the PCX file that holds a track's palette.
inline constexpr const char* kTrackPaletteName = "sunny";

/// The palette of the factory's "sunny" PCX file, the object every reader of
/// the track shares. XNullHandle without a factory; the factory's errors
/// propagate.
Handle<Palette> trackPalette(FileFactory* factory);
