#pragma once

#include "cli/GameSelection.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

/// What the commands that change tracks (convert, restore) are given: the
/// game and its directory, then --all or the names of tracks.
class TrackArguments {
public:
    /// Adds --game (required) and --dir to the command's parser.
    void addGameTo(CLI::App& command);
    /// Adds --all, with its help, and the TRACK arguments, which it excludes.
    void addTracksTo(CLI::App& command, const std::string& allHelp);

    /// The game and its directory. Raises CommandUsageError "COMMAND needs
    /// --all or at least one track name" when neither was given, or as
    /// GameSelection::chosen does.
    GameSelection::Choice chosen(const std::string& command, const CommandContext::DirectoryLookup& lookup) const;
    bool all() const { return mAll; }
    /// The names given, in their order, each without the separators a shell
    /// adds when it completes a directory name ("dover/" is dover).
    std::vector<std::string> names() const;

private:
    GameSelection mSelection;
    bool mAll = false;
    std::vector<std::string> mTracks;
};
