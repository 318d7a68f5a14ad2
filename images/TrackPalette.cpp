/*
 * Fetches the track's shared palette by asking the factory for its PCX file on each call.
 */
#include "images/TrackPalette.h"

#include "archive/FileFactory.h"
#include "foundation/XNullHandle.h"
#include "images/PcxFile.h"

Handle<Palette> trackPalette(FileFactory* factory)
{
    if (factory == nullptr)
        throw XNullHandle();
    return factory->openPcx(kTrackPaletteName)->paletteHandle();
}
