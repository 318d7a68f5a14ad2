/*
 * Runs the list subcommand: for each chosen or known game it asks GameTracks for the track names
 * and their states and feeds them to a single ListReport. A game that cannot be listed is recorded
 * in status and skipped, so the loop goes on to the next one. finish has to run after the loop, as
 * it completes the output.
 */
#include "cli/ListCommand.h"

#include "app/catalogue/Game.h"
#include "app/catalogue/UnreadableTracksFolder.h"
#include "cli/CommandContext.h"
#include "cli/GameTracks.h"
#include "cli/ListReport.h"

#include <CLI/CLI.hpp>

#include <vector>

CLI::App& ListCommand::addTo(CLI::App& program)
{
    CLI::App* list = program.add_subcommand("list", "Show every track of a game as OK, Unconverted or Error.");
    mSelection.addTo(*list, GameSelection::GameOption::Optional);
    list->add_flag("--json", mJson, "Write one JSON object.");
    return *list;
}

int ListCommand::run(const CommandContext& context)
{
    int status = kSuccess;
    // Headers are asked for only when no game was named, because then several games may follow one
    // another.
    ListReport report(context.out, mJson, !mSelection.gameGiven());
    for (const GameSelection::Choice& choice : mSelection.chosenOrKnown(context.lookup)) {
        const std::string& directory = choice.directory;
        const GameTracks tracks(directory, choice.game->reference());
        if (!tracks.hasTracksFolder()) {
            context.message("no tracks folder in " + directory);
            report.addUnlistedGame(*choice.game, directory, ListReport::kNoTracksFolder);
            status = kTrouble;
            continue;
        }
        // A folder that cannot be listed is no empty game; the other games
        // are still listed.
        std::vector<std::string> names;
        // The names are fetched before beginGame, so a failure here leaves no half-open game in
        // the report.
        try {
            names = tracks.names();
        } catch (const UnreadableTracksFolder& e) {
            context.message(e.what());
            report.addUnlistedGame(*choice.game, directory, e.what());
            status = kTrouble;
            continue;
        }
        // Each track is written as soon as it is read: nothing of it is kept.
        report.beginGame(*choice.game, directory);
        for (const std::string& name : names)
            report.addTrack(tracks.status(name));
        report.endGame();
    }
    report.finish();
    // Track errors are known to the report and unlisted games to status; either one gives
    // kTrouble.
    return report.hasErrors() ? kTrouble : status;
}
