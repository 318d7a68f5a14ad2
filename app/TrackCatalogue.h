#pragma once

#include "app/ListBox.h"
#include "app/ReferencePalette.h"
#include "app/Shell.h"

#include <string>

/// Fills a game's two lists from the track directories under its "tracks"
/// folder: a track whose "sunny" palette conforms to the reference goes into
/// the OK list, any other into the Unconverted list. An error ends the scan
/// and is shown in a message box; the tracks listed before it stay listed.
/// The game directory is used as typed; an empty one lists nothing.
void scanTracks(const std::string& gameDirectory, ListBox& unconverted, ListBox& ok, const ReferencePalette& reference,
    Shell& shell);
