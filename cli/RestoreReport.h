#pragma once

#include "app/catalogue/Game.h"

#include <ostream>
#include <string>
#include <vector>

/// What restore prints: a line per track as each one ends, or one JSON
/// object with every result at the end, in the shape of convert's.
class RestoreReport {
public:
    struct Result {
        enum class Kind { Restored, WouldRestore, Skipped, Failed };

        std::string name;
        Kind kind = Kind::Failed;
        /// The reason of a skip, the error's text of a failure.
        std::string detail;
        /// Files changed after the conversion with backups were replaced.
        bool replacedLaterChanges = false;
    };

    RestoreReport(const Game& game, std::string directory) : mGame(game), mDirectory(std::move(directory)) {}

    void add(Result result) { mResults.push_back(std::move(result)); }
    bool hasFailures() const;
    void writeJson(std::ostream& out) const;

    /// "restored NAME", "restored NAME (replaced later changes)", "would
    /// restore NAME", "skipped NAME: no backup", "failed NAME: ERROR".
    static std::string line(const Result& result);

    static constexpr const char* kNoBackup = "no backup";

private:
    const Game& mGame;
    std::string mDirectory;
    std::vector<Result> mResults;
};
