#pragma once

#include <string>
#include <vector>

/// What a scan of a game could not read: each track with its error, in the
/// lists' order, or the tracks folder itself. The window keeps each game's
/// from its last scan, to tell the user at once and again when asked.
struct UnreadableTracks {
    struct Track {
        std::string name;
        std::string error;
        /// Not shown to the user before this scan.
        bool isNew = true;
    };

    /// The most tracks one game's part of a box names; the rest are counted.
    /// Each line may wrap once or twice in the box, which must fit on a small
    /// screen.
    static constexpr int kMaxListed = 10;

    std::vector<Track> tracks;
    /// The tracks folder is there but could not be listed: no track was read.
    std::string folderError;
    bool folderErrorIsNew = true;

    bool empty() const { return tracks.empty() && folderError.empty(); }
    /// Whether anything was not shown before this scan.
    bool hasNew() const;

    /// The game's part of a box: a line "GAME: N tracks could not be read:"
    /// (or "GAME: " and the folder's error), then one line "NAME: ERROR" per
    /// track, at most kMaxListed, then "and N more". Only what is new when
    /// onlyNew is set; empty when there is nothing to tell.
    std::string message(const std::string& gameName, bool onlyNew) const;
    /// The lines "NAME: ERROR" alone, as message lists them.
    static std::string trackLines(const std::vector<Track>& tracks);
};
