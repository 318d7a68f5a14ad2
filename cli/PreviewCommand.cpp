/*
 * Runs the preview subcommand, which saves a picture of a track's conversion and then prints what
 * it covers. The track name is checked before the ConversionPreview is built, and the picture is
 * written before the first line of text, so that text appears only after a successful write.
 * Failures leave run as exceptions.
 */
#include "cli/PreviewCommand.h"

#include "app/catalogue/Game.h"
#include "cli/CommandContext.h"
#include "cli/ConversionPreview.h"
#include "cli/GameTracks.h"
#include "cli/PngWriter.h"
#include "foundation/XGeneral.h"

#include <CLI/CLI.hpp>

CLI::App& PreviewCommand::addTo(CLI::App& program)
{
    CLI::App* command = program.add_subcommand("preview", "Picture what converting a track would do, writing nothing of the track.");
    mSelection.addTo(*command, GameSelection::GameOption::Required);
    // Names without dashes are positional in CLI11 and are filled in the order they are added: the
    // track first, then the picture.
    command->add_option("TRACK", mTrack, "A track directory name under GAMEDIR/tracks.")->required();
    command->add_option("OUT.png", mOutput, "The picture to write (created or replaced).")->required();
    return *command;
}

int PreviewCommand::run(const CommandContext& context)
{
    const GameSelection::Choice choice = mSelection.chosen(context.lookup);
    const Game& game = *choice.game;
    // The same test and error as convert's for a name that is no track.
    if (!GameTracks(choice.directory, game.reference()).isTrack(mTrack))
        throw XGeneral(mTrack + ": " + GameTracks::kNoSuchTrack);

    const ConversionPreview preview(choice.directory, mTrack, game.reference());
    PngWriter::write(preview.picture(), mOutput);

    context.out << mTrack << ": " << preview.changedEntryCount() << " of 256 palette entries change\n";
    for (const std::string& name : preview.textureNames())
        context.out << "before and after: " << name << '\n';
    context.out.flush();
    return kSuccess;
}
