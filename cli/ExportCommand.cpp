/*
 * Writes one picture out of a track as a PNG: a level of a texture or sprite, or a palette drawn
 * as swatches. run checks the member's type, opens the track, and hands the bitmap that picture
 * returns to PngWriter. checkExportable is called by both run and picture, so its rules also hold
 * for a caller that uses picture directly.
 */
#include "cli/ExportCommand.h"

#include "archive/N2FileFactory.h"
#include "cli/CommandUsageError.h"
#include "cli/MemberName.h"
#include "cli/PngWriter.h"
#include "cli/SwatchGrid.h"
#include "cli/TrackLocation.h"
#include "images/MipFile.h"
#include "images/PcxFile.h"
#include "images/SrbFile.h"

#include <CLI/CLI.hpp>

namespace {

/// level of a texture or sprite with that many levels.
template <class File>
Bitmap levelOf(File& file, std::uint32_t level, const MemberName& member)
{
    // Levels count from 0: a file with 4 levels accepts 0 to 3, and 4 raises the error.
    const std::uint32_t count = file.levelCount();
    if (level >= count)
        throw CommandUsageError(member.text() + " has no level " + std::to_string(level) + " (it has "
                                + std::to_string(count) + (count == 1 ? " level)" : " levels)"));
    // Returned by value while the file's handle, a temporary in picture's return statement, is
    // still alive.
    return *file.level(level);
}

} // namespace

CLI::App& ExportCommand::addTo(CLI::App& program)
{
    CLI::App* command = program.add_subcommand("export", "Write a texture's level, a sprite's level or a palette as a PNG picture.");
    // The parser fills positional arguments in the order they are added, so these three calls must
    // stay in this order.
    command->add_option("PATH", mPath, "A track directory, or its DAT archive.")->required();
    command->add_option("MEMBER", mMember, "A pcx, mip, m16 or srb file of the track.")->required();
    command->add_option("OUT.png", mOutput, "The picture to write (created or replaced).")->required();
    command->add_option("--level", mLevel, "The mip level, 0 the largest (default 0).")->type_name("N");
    return *command;
}

int ExportCommand::run(const CommandContext&)
{
    const MemberName member(mMember);
    // Checked before the track is looked up, so a wrong type or a palette level is reported
    // without opening anything. The upper limit of a texture's level is known only once the file
    // is open, so levelOf checks that.
    checkExportable(member, mLevel);
    const TrackLocation location(mPath);
    N2FileFactory factory(location.directory());
    // The picture is complete before write is called, so a member that cannot be read leaves an
    // existing output file as it was.
    PngWriter::write(picture(factory, member, mLevel), mOutput);
    return kSuccess;
}

void ExportCommand::checkExportable(const MemberName& member, std::uint32_t level)
{
    switch (member.kind()) {
    case MemberName::Kind::Pcx:
        if (level != 0)
            throw CommandUsageError(member.text() + " is a palette: it has no level " + std::to_string(level));
        return;
    case MemberName::Kind::Mip:
    case MemberName::Kind::GplMip:
    case MemberName::Kind::Srb:
        return;
    // Listed by name instead of under a default, so a compiler that warns of unhandled enumerators
    // points here when a kind is added.
    case MemberName::Kind::Tdo:
    case MemberName::Kind::Trk:
    case MemberName::Kind::Cam:
        break;
    }
    throw CommandUsageError(member.text() + " is no picture: export takes a pcx, mip, m16 or srb file");
}

Bitmap ExportCommand::picture(FileFactory& factory, const MemberName& member, std::uint32_t level)
{
    checkExportable(member, level);
    switch (member.kind()) {
    case MemberName::Kind::Pcx:
        return SwatchGrid::picture(*factory.openPcx(member.baseName())->palette());
    // Both texture kinds open through openMip and differ only in its second argument.
    case MemberName::Kind::Mip:
        return levelOf(*factory.openMip(member.baseName(), ""), level, member);
    case MemberName::Kind::GplMip:
        return levelOf(*factory.openMip(member.baseName(), "m16"), level, member);
    case MemberName::Kind::Srb:
        return levelOf(*factory.openSrb(member.baseName()), level, member);
    case MemberName::Kind::Tdo:
    case MemberName::Kind::Trk:
    case MemberName::Kind::Cam:
        break;
    }
    // Not reached for the kinds above, as checkExportable has already raised an error for them.
    return {};
}
