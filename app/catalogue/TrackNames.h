#pragma once

#include <string>
#include <vector>

/// The names of the track directories of the game's "tracks" folder, in the
/// order the file system lists them ("." and ".." and plain files passed
/// over); none when the folder is missing. Raises UnreadableTracksFolder
/// when the folder is there but cannot be listed: that is no empty game.
/// The listing is closed before it returns.
std::vector<std::string> trackNames(const std::string& gameDirectory);
