#pragma once

#include "app/Game.h"
#include "app/TrackStatus.h"

#include <ostream>
#include <string>
#include <vector>

/// What list prints: the tracks of one or more games, as lines or as one
/// JSON object.
class ListReport {
public:
    void addGame(const Game& game, const std::string& directory, std::vector<TrackStatus> tracks);
    /// A game whose tracks cannot be listed: error says why ("no tracks
    /// folder"). JSON keeps it with its error and no tracks; the lines leave
    /// it to the message on standard error.
    void addUnlistedGame(const Game& game, const std::string& directory, std::string error);
    /// The error of a game directory without a tracks folder.
    static constexpr const char* kNoTracksFolder = "no tracks folder";
    /// Whether any track of any game is in the Error state.
    bool hasErrors() const;

    /// One line per track; with headers, each game's lines follow a line
    /// "SHORTNAME: DIRECTORY", and an empty line separates the games.
    void writeText(std::ostream& out, bool withHeaders) const;
    void writeJson(std::ostream& out) const;

    /// "OK           atlanta", "Unconverted  bristol", "Error        charlotte: TEXT";
    /// a track with backups ends in "  (backup kept)".
    static std::string line(const TrackStatus& track);

private:
    struct GameTracksListed {
        const Game* game;
        std::string directory;
        std::vector<TrackStatus> tracks;
        std::string error;
    };

    std::vector<GameTracksListed> mGames;
};
