#pragma once

#include "cli/Command.h"
#include "cli/TrackArguments.h"

#include <string>

class Game;
class GameTracks;

/// A command that changes tracks (convert, restore): --game and --dir, then
/// --dry-run, the command's own flags, --json, and --all or the names of
/// tracks. It runs on the game's tracks once their folder is known to be there.
class TrackChangeCommand : public Command {
public:
    CLI::App& addTo(CLI::App& program) final;
    /// 1 when the game has no tracks folder, else what runOn gives. Raises
    /// CommandUsageError with neither --all nor a track.
    int run(const CommandContext& context) final;

protected:
    /// The command's name and help, and the help of its --all.
    TrackChangeCommand(std::string name, std::string help, std::string allHelp);

    /// Adds the command's own flags, between --dry-run and --json.
    virtual void addFlagsTo(CLI::App& command);
    /// Runs the parsed command on the tracks of the game, whose folder is there.
    virtual int runOn(const CommandContext& context, const Game& game, const GameTracks& tracks) = 0;

    TrackArguments mArguments;
    bool mDryRun = false;
    bool mJson = false;

private:
    std::string mName;
    std::string mHelp;
    std::string mAllHelp;
};
