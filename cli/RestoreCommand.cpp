#include "cli/RestoreCommand.h"

#include "app/SystemReason.h"
#include "app/TrackBackup.h"
#include "app/TrackRestore.h"
#include "cli/CommandLine.h"
#include "cli/CommandUsageError.h"
#include "cli/Game.h"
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

void RestoreCommand::addTo(CLI::App& app)
{
    mCommand = app.add_subcommand("restore", "Put back the originals that convert --backup kept, and remove the backups.");
    mCommand->add_option("--game", mGame, "The game.")->type_name("nr3|legends")->required();
    mCommand->add_option("--dir", mDirectory, "The game's directory, the one that holds tracks.")->type_name("GAMEDIR");
    mCommand->add_flag("--dry-run", mDryRun, "Check everything, write nothing.");
    mCommand->add_flag("--json", mJson, "Write one JSON object.");
    CLI::Option* all = mCommand->add_flag("--all", mAll, "Every track that keeps a backup.");
    CLI::Option* tracks = mCommand->add_option("TRACK", mTracks, "Track directory names under GAMEDIR/tracks.");
    all->excludes(tracks);
}

bool RestoreCommand::parsed() const
{
    return mCommand != nullptr && mCommand->parsed();
}

int RestoreCommand::run()
{
    try {
        const Game* game = Game::find(mGame);
        if (game == nullptr)
            throw CommandUsageError("unknown game '" + mGame + "' (choose nr3 or legends)");
        if (!mAll && mTracks.empty())
            throw CommandUsageError("restore needs --all or at least one track name");
        const std::string directory = mDirectory.empty() ? mLookup(*game) : mDirectory;
        if (directory.empty())
            throw CommandUsageError("no directory known for " + game->fullName() + "; pass --dir GAMEDIR");
        const GameTracks tracks(directory, game->reference());
        if (!tracks.hasTracksFolder()) {
            mErr << "corvane: no tracks folder in " << directory << std::endl;
            return CommandLine::kTrouble;
        }

        RestoreReport report(*game, directory);
        const auto restore = [&](const std::string& name) {
            RestoreReport::Result result = restoreOne(tracks, name, mDryRun);
            if (!mJson) {
                mOut << RestoreReport::line(result) << '\n';
                mOut.flush();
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
            report.writeJson(mOut);
        return report.hasFailures() ? CommandLine::kTrouble : CommandLine::kSuccess;
    } catch (const CommandUsageError& e) {
        mErr << "corvane: " << e.what() << std::endl;
        return CommandLine::kUsageError;
    } catch (const std::exception& e) {
        mErr << "corvane: " << e.what() << std::endl;
        return CommandLine::kTrouble;
    }
}
