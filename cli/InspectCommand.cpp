/*
 * Describes a track's archive or one of its files. Either way run first builds one Json summary,
 * through archiveSummary or MemberSummary, and then writes that same object as JSON or as text. An
 * error raised while the summary is formed therefore comes before any output.
 */
#include "cli/InspectCommand.h"

#include "app/catalogue/Game.h"
#include "app/remap/ReferencePalette.h"
#include "app/transaction/TrackBackup.h"
#include "app/transaction/TrackPaths.h"
#include "archive/N2FileFactory.h"
#include "cli/CommandContext.h"
#include "cli/MemberName.h"
#include "cli/MemberSummary.h"
#include "cli/SummaryText.h"
#include "cli/TrackLocation.h"
#include "images/PcxFile.h"

#include <CLI/CLI.hpp>

#include <optional>

CLI::App& InspectCommand::addTo(CLI::App& program)
{
    CLI::App* command = program.add_subcommand("inspect", "Show the members of a track's archive, or what one of its files holds.");
    command->add_option("PATH", mPath, "A track directory, or its DAT archive.")->required();
    // Not required: when it is left out, mMember stays empty and run describes the archive.
    command->add_option("MEMBER", mMember,
                         "A file of the track (pcx, mip, m16, srb, 3do, trk or cam): the loose file if there is one, "
                         "else the archive member.");
    command->add_flag("--json", mJson, "Write one JSON object.");
    return *command;
}

int InspectCommand::run(const CommandContext& context)
{
    // The member's type is checked before anything is opened.
    const std::optional<MemberName> member = mMember.empty() ? std::nullopt : std::optional<MemberName>(MemberName(mMember));
    const TrackLocation location(mPath);
    N2FileFactory factory(location.directory());
    const Json summary = member ? MemberSummary::of(factory, *member) : archiveSummary(factory);
    if (mJson) {
        writeJsonObject(context.out, summary);
    } else {
        SummaryText::write(context.out, summary);
        // Backups of a conversion (convert --backup).
        if (summary.contains("backups")) {
            for (const Json& backup : summary["backups"])
                context.out << "backup kept: " << backup.get<std::string>() << '\n';
            context.out.flush();
        }
    }
    return kSuccess;
}

Json InspectCommand::archiveSummary(N2FileFactory& factory)
{
    const DatFile& archive = *factory.datFile();
    Json members = Json::array();
    for (std::uint32_t i = 0; i < archive.memberCount(); ++i) {
        const Handle<SubFile> member = archive.member(i);
        // A braced list of pairs that each start with a string becomes a JSON object, here one per
        // member.
        members.push_back({{"name", member->fileName()}, {"size", member->size()}, {"offset", member->start()}});
    }
    Json summary = {{"kind", "dat"}, {"archive", N2FileFactory::archivePath(factory.directory())}, {"members", members}};
    // Only the palette is guarded: a track whose palette cannot be read still gets its members and
    // backups listed, while an error in the archive itself ends the command.
    try {
        const Palette& palette = *factory.openPcx(kTrackPaletteName)->palette();
        // The palette is judged against every game, since PATH does not say which game the track
        // belongs to.
        Json games = Json::array();
        for (const Game& game : Game::all())
            games.push_back({{"game", game.shortName()}, {"name", game.fullName()}, {"conforms", conforms(palette, game.reference())}});
        // Stored only after every game has been judged, so an error on the way leaves
        // "paletteError" and no partial list.
        summary["palette"] = games;
    } catch (const std::exception& e) {
        summary["paletteError"] = e.what();
    }
    // Without backups the key is left out altogether, which is what run tests with contains.
    const std::vector<std::string> backups = TrackBackup::backupsIn(factory.directory().fullPath());
    if (!backups.empty())
        summary["backups"] = backups;
    return summary;
}
