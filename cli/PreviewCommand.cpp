#include "cli/PreviewCommand.h"

#include "app/TrackPaths.h"
#include "cli/CommandLine.h"
#include "cli/CommandUsageError.h"
#include "cli/ConversionPreview.h"
#include "cli/Game.h"
#include "cli/PngWriter.h"
#include "foundation/XGeneral.h"
#include "platform/IsDirectory.h"
#include "platform/PathSeparator.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace {

/// A name of one directory of the tracks folder, never a path.
bool isTrackName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && std::none_of(name.begin(), name.end(), isPathSeparator);
}

} // namespace

void PreviewCommand::addTo(CLI::App& app)
{
    mCommand = app.add_subcommand("preview", "Picture what converting a track would do, writing nothing of the track.");
    mCommand->add_option("--game", mGame, "The game.")->type_name("nr3|legends")->required();
    mCommand->add_option("--dir", mDirectory, "The game's directory, the one that holds tracks.")->type_name("GAMEDIR");
    mCommand->add_option("TRACK", mTrack, "A track directory name under GAMEDIR/tracks.")->required();
    mCommand->add_option("OUT.png", mOutput, "The picture to write (created or replaced).")->required();
}

bool PreviewCommand::parsed() const
{
    return mCommand != nullptr && mCommand->parsed();
}

int PreviewCommand::run()
{
    try {
        const Game* game = Game::find(mGame);
        if (game == nullptr)
            throw CommandUsageError("unknown game '" + mGame + "' (choose nr3 or legends)");
        const std::string directory = mDirectory.empty() ? mLookup(*game) : mDirectory;
        if (directory.empty())
            throw CommandUsageError("no directory known for " + game->fullName() + "; pass --dir GAMEDIR");
        if (!isTrackName(mTrack) || !isDirectory(trackDirectory(directory, mTrack)))
            throw XGeneral(mTrack + ": " + kNoSuchTrack);

        const ConversionPreview preview(directory, mTrack, game->reference());
        PngWriter::write(preview.picture(), mOutput);

        mOut << mTrack << ": " << preview.changedEntryCount() << " of 256 palette entries change\n";
        for (const std::string& name : preview.textureNames())
            mOut << "before and after: " << name << '\n';
        mOut.flush();
        return CommandLine::kSuccess;
    } catch (const CommandUsageError& e) {
        mErr << "corvane: " << e.what() << std::endl;
        return CommandLine::kUsageError;
    } catch (const std::exception& e) {
        mErr << "corvane: " << e.what() << std::endl;
        return CommandLine::kTrouble;
    }
}
