#pragma once

#include "app/catalogue/Game.h"
#include "cli/TrackResult.h"

#include <ostream>
#include <string>
#include <vector>

/// What convert prints: a line per track as each one ends, or one JSON
/// object with every result at the end.
class ConvertReport {
public:
    ConvertReport(const Game& game, std::string directory) : mGame(game), mDirectory(std::move(directory)) {}

    void add(TrackResult result) { mResults.push_back(std::move(result)); }
    bool hasFailures() const;
    void writeJson(std::ostream& out) const;

    /// "converted NAME", "would convert NAME", "skipped NAME: REASON", "failed NAME: ERROR".
    static std::string line(const TrackResult& result);

private:
    const Game& mGame;
    std::string mDirectory;
    std::vector<TrackResult> mResults;
};
