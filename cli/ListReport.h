#pragma once

#include "app/catalogue/Game.h"
#include "app/catalogue/TrackStatus.h"
#include "cli/JsonStream.h"

#include <memory>
#include <ostream>
#include <sstream>
#include <string>

/// What list prints: the tracks of one or more games, as lines or as one
/// JSON object, each track written as soon as it is added, so the report
/// holds no list of tracks.
class ListReport {
public:
    /// Lines, or JSON when json is set; with headers, each game's lines
    /// follow a line "SHORTNAME: DIRECTORY", and an empty line separates the
    /// games.
    ListReport(std::ostream& out, bool json, bool withHeaders);

    /// A game whose tracks cannot be listed: error says why ("no tracks
    /// folder"). JSON keeps it with its error and no tracks; the lines leave
    /// it to the message on standard error.
    void addUnlistedGame(const Game& game, const std::string& directory, const std::string& error);
    /// The error of a game directory without a tracks folder.
    static constexpr const char* kNoTracksFolder = "no tracks folder";

    void beginGame(const Game& game, const std::string& directory);
    void addTrack(const TrackStatus& track);
    void endGame();
    /// Ends the output (the JSON object) and flushes it.
    void finish();
    /// Whether any track of any game is in the Error state.
    bool hasErrors() const { return mErrors; }

    /// "OK           atlanta", "Unconverted  bristol", "Error        charlotte: TEXT";
    /// a track with backups ends in "  (backup kept)".
    static std::string line(const TrackStatus& track);

private:
    /// Hands what is formed to the output in large pieces: a C library may
    /// write a stream that goes to a device a byte at a time.
    void pass(bool all);

    std::ostream& mOut;
    std::ostringstream mFormed;
    bool mWithHeaders;
    bool mFirstGame = true;
    bool mErrors = false;
    /// The JSON object, for JSON output.
    std::unique_ptr<JsonStream> mJson;
};
