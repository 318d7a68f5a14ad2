#pragma once

#include "images/TrackPalette.h"
#include "platform/PathSeparator.h"

#include <string>

/// The game's folder of track directories, "tracks".
inline std::string tracksFolder(const std::string& gameDirectory)
{
    return joinPath(gameDirectory, "tracks");
}

/// Every entry of the game's "tracks" folder.
inline std::string trackPattern(const std::string& gameDirectory)
{
    return joinPath(tracksFolder(gameDirectory), "*");
}

inline std::string trackDirectory(const std::string& gameDirectory, const std::string& track)
{
    return joinPath(tracksFolder(gameDirectory), track);
}

/// The track's DAT archive: the track directory, then the track's name and ".dat".
inline std::string trackArchive(const std::string& gameDirectory, const std::string& track)
{
    return joinPath(trackDirectory(gameDirectory, track), track + ".dat");
}
