/*
 * Gives the track-changing commands their shared options and opening checks. addTo binds the
 * options to members, which run reads after the parse; the derived class adds its flags through
 * addFlagsTo and does its work in runOn.
 */
#include "cli/TrackChangeCommand.h"

#include "app/catalogue/Game.h"
#include "cli/CommandContext.h"
#include "cli/GameTracks.h"

#include <CLI/CLI.hpp>

#include <utility>

TrackChangeCommand::TrackChangeCommand(std::string name, std::string help, std::string allHelp)
    : mName(std::move(name)), mHelp(std::move(help)), mAllHelp(std::move(allHelp))
{
}

CLI::App& TrackChangeCommand::addTo(CLI::App& program)
{
    CLI::App* command = program.add_subcommand(mName, mHelp);
    mArguments.addGameTo(*command);
    command->add_flag("--dry-run", mDryRun, "Check everything, write nothing.");
    addFlagsTo(*command);
    command->add_flag("--json", mJson, "Write one JSON object.");
    mArguments.addTracksTo(*command, mAllHelp);
    return *command;
}

int TrackChangeCommand::run(const CommandContext& context)
{
    const GameSelection::Choice choice = mArguments.chosen(mName, context.lookup);
    const GameTracks tracks(choice.directory, choice.game->reference());
    // Checked here so that runOn can count on the folder being there.
    if (!tracks.hasTracksFolder()) {
        context.message("no tracks folder in " + choice.directory);
        return kTrouble;
    }
    return runOn(context, *choice.game, tracks);
}

// Does nothing, so a command without flags of its own need not override it.
void TrackChangeCommand::addFlagsTo(CLI::App&)
{
}
