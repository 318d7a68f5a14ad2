#include "cli/RestoreCommand.h"

#include "app/Game.h"
#include "app/SystemReason.h"
#include "app/TrackBackup.h"
#include "app/TrackRestore.h"
#include "cli/CommandContext.h"
#include "cli/CommandUsageError.h"
#include "cli/GameTracks.h"
#include "cli/RestoreReport.h"
#include "cli/TrackConverter.h"
#include "platform/PathSeparator.h"

#include <CLI/CLI.hpp>

#include <exception>

namespace {

RestoreReport::Result restoreOne(const GameTracks& tracks, const std::string& name, bool dryRun)
{
    using Kind = RestoreReport::Result::Kind;
    if (!tracks.isTrack(name))
        return {name, Kind::Failed, TrackConverter::kNoSuchTrack};
    try {
        RestoreOptions options;
        options.dryRun = dryRun;
        const RestoreResult result = restoreTrack(tracks.gameDirectory(), name, options);
        if (result == RestoreResult::NoBackup)
            return {name, Kind::Skipped, RestoreReport::kNoBackup};
        return {name, dryRun ? Kind::WouldRestore : Kind::Restored, {}, result == RestoreResult::RestoredOverLaterChanges};
    } catch (const std::exception& e) {
        return {name, Kind::Failed, withSystemReason(e)};
    }
}

/// A track whose folder cannot be listed is tried, so its failure is reported.
bool hasBackup(const GameTracks& tracks, const std::string& name)
{
    try {
        return !TrackBackup::backupsIn(tracks.trackDirectory(name)).empty();
    } catch (const std::exception&) {
        return true;
    }
}

} // namespace

CLI::App& RestoreCommand::addTo(CLI::App& program)
{
    CLI::App* restore = program.add_subcommand("restore", "Put back the originals that convert --backup kept, and remove the backups.");
    mSelection.addTo(*restore, GameSelection::GameOption::Required);
    restore->add_flag("--dry-run", mDryRun, "Check everything, write nothing.");
    restore->add_flag("--json", mJson, "Write one JSON object.");
    CLI::Option* all = restore->add_flag("--all", mAll, "Every track that keeps a backup.");
    CLI::Option* tracks = restore->add_option("TRACK", mTracks, "Track directory names under GAMEDIR/tracks.");
    all->excludes(tracks);
    return *restore;
}

int RestoreCommand::run(const CommandContext& context)
{
    if (!mAll && mTracks.empty())
        throw CommandUsageError("restore needs --all or at least one track name");
    const GameSelection::Choice choice = mSelection.chosen(context.lookup);
    const Game& game = *choice.game;
    const std::string& directory = choice.directory;
    const GameTracks tracks(directory, game.reference());
    if (!tracks.hasTracksFolder()) {
        context.message("no tracks folder in " + directory);
        return kTrouble;
    }

    RestoreReport report(game, directory);
    const auto restore = [&](const std::string& name) {
        RestoreReport::Result result = restoreOne(tracks, name, mDryRun);
        if (!mJson) {
            context.out << RestoreReport::line(result) << '\n';
            context.out.flush();
        }
        report.add(std::move(result));
    };
    if (mAll) {
        for (const std::string& name : tracks.names())
            if (hasBackup(tracks, name))
                restore(name);
    } else {
        for (std::string name : mTracks) {
            // A shell completes a directory name with a separator: "dover/" is dover.
            while (name.size() > 1 && isPathSeparator(name.back()))
                name.pop_back();
            restore(name);
        }
    }
    if (mJson)
        report.writeJson(context.out);
    return report.hasFailures() ? kTrouble : kSuccess;
}
