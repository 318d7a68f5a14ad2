/*
 * Declares the game and track options on a CLI11 parser and hands back what was parsed. The parser
 * writes into this object's members, so the object must outlive the parse, and chosen and names
 * mean something only after it.
 */
#include "cli/TrackArguments.h"

#include "cli/CommandUsageError.h"
#include "platform/PathSeparator.h"

#include <CLI/CLI.hpp>

void TrackArguments::addGameTo(CLI::App& command)
{
    mSelection.addTo(command, GameSelection::GameOption::Required);
}

void TrackArguments::addTracksTo(CLI::App& command, const std::string& allHelp)
{
    CLI::Option* all = command.add_flag("--all", mAll, allHelp);
    CLI::Option* tracks = command.add_option("TRACK", mTracks, "Track directory names under GAMEDIR/tracks.");
    // The parser itself refuses --all together with names; chosen catches the case of neither.
    all->excludes(tracks);
}

GameSelection::Choice TrackArguments::chosen(const std::string& command, const CommandContext::DirectoryLookup& lookup) const
{
    if (!mAll && mTracks.empty())
        throw CommandUsageError(command + " needs --all or at least one track name");
    return mSelection.chosen(lookup);
}

std::vector<std::string> TrackArguments::names() const
{
    std::vector<std::string> names;
    for (std::string name : mTracks) {
        // A name of one character is left alone, so "/" does not become empty.
        while (name.size() > 1 && isPathSeparator(name.back()))
            name.pop_back();
        names.push_back(name);
    }
    return names;
}
