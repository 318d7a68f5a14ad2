#pragma once

#include <stdexcept>
#include <string>

/// A game's tracks folder exists but cannot be listed: "cannot read tracks
/// folder PATH: REASON", the reason in the system's words. Not an empty game.
class UnreadableTracksFolder : public std::runtime_error {
public:
    UnreadableTracksFolder(const std::string& path, const std::string& reason)
        : std::runtime_error("cannot read tracks folder " + path + ": " + reason)
    {
    }
};
