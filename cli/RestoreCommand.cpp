/*
 * Restores the chosen tracks one after another and reports on each. runOn takes the names from the
 * arguments or, for all tracks, those that hasBackup lets through. restoreOne turns the outcome
 * into a Result, errors of the restore included, so one failing track does not stop those after
 * it. The report gathers the results and decides the exit code.
 */
#include "cli/RestoreCommand.h"

#include "app/catalogue/Game.h"
#include "app/catalogue/SystemReason.h"
#include "app/transaction/TrackRestore.h"
#include "cli/CommandContext.h"
#include "cli/GameTracks.h"
#include "cli/ProgressLine.h"
#include "cli/RestoreReport.h"
#include "cli/TrackResult.h"

#include <exception>
#include <vector>

namespace {

RestoreReport::Result restoreOne(const GameTracks& tracks, const std::string& name, bool dryRun)
{
    using Kind = RestoreReport::Result::Kind;
    if (!tracks.isTrack(name))
        return {name, Kind::Failed, GameTracks::kNoSuchTrack};
    try {
        RestoreOptions options;
        options.dryRun = dryRun;
        const RestoreResult result = restoreTrack(tracks.gameDirectory(), name, options);
        // A missing backup is a skip and not a failure, so naming such a track does not by itself
        // change the exit code.
        if (result == RestoreResult::NoBackup)
            return {name, Kind::Skipped, RestoreReport::kNoBackup};
        // The last value marks replaced later changes, and it is set in a dry run too, when
        // restoreTrack gives that result.
        return {name, dryRun ? Kind::WouldRestore : Kind::Restored, {}, result == RestoreResult::RestoredOverLaterChanges};
    } catch (const std::exception& e) {
        return {name, Kind::Failed, withSystemReason(e)};
    }
}

/// A track whose folder cannot be listed is tried, so its failure is reported.
bool hasBackup(const GameTracks& tracks, const std::string& name)
{
    try {
        return tracks.hasBackup(name);
    } catch (const std::exception&) {
        return true;
    }
}

} // namespace

RestoreCommand::RestoreCommand()
    : TrackChangeCommand("restore", "Put back the originals that convert --backup kept, and remove the backups.",
          "Every track that keeps a backup.")
{
}

int RestoreCommand::runOn(const CommandContext& context, const Game& game, const GameTracks& tracks)
{
    RestoreReport report(game, tracks.gameDirectory());
    std::vector<std::string> names;
    if (mArguments.all()) {
        // Only this branch filters by backup. Tracks named by the user are all tried, so one
        // without a backup is reported as skipped.
        for (const std::string& name : tracks.names())
            if (hasBackup(tracks, name))
                names.push_back(name);
    } else {
        names = mArguments.names();
    }
    // The progress line counts the tracks of a run of more than one.
    ProgressLine progress(context.err, context.errIsTerminal && !mJson, "restoring");
    // A count of 0 makes the progress line leave out its position: one named track shows none, two
    // show "(1 of 2)", and a run over all tracks counts even a single one.
    const std::size_t trackCount = mArguments.all() || names.size() > 1 ? names.size() : 0;
    std::size_t position = 0;
    for (const std::string& name : names) {
        progress.startTrack(name, ++position, trackCount);
        RestoreReport::Result result = restoreOne(tracks, name, mDryRun);
        // The line is blanked before the result is printed, since both streams may go to the same
        // terminal.
        progress.clear();
        if (!mJson) {
            context.out << RestoreReport::line(result) << '\n';
            context.out.flush();
        }
        // Moved only here, after the line above has read the result.
        report.add(std::move(result));
    }
    if (mJson)
        report.writeJson(context.out);
    return report.hasFailures() ? kTrouble : kSuccess;
}
