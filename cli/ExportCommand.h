#pragma once

#include "cli/Command.h"
#include "images/Bitmap.h"

#include <cstdint>
#include <string>

class FileFactory;
class MemberName;

/// corvane export PATH MEMBER OUT.png [--level N]: one level of a texture or
/// sprite as an RGBA picture, or a palette as 16 x 16 swatches.
class ExportCommand : public Command {
public:
    CLI::App& addTo(CLI::App& program) override;
    /// Raises CommandUsageError for a member that is no picture or a level
    /// the texture does not have, other errors when a file cannot be opened
    /// or breaks its format or the picture cannot be written.
    int run(const CommandContext& context) override;

    /// Raises CommandUsageError for a member of a type with no picture, or a
    /// level other than 0 of a palette.
    static void checkExportable(const MemberName& member, std::uint32_t level);
    /// The picture of the member: level of a mip, m16 or srb file, or the
    /// swatches of a pcx file's palette (level must then be 0).
    static Bitmap picture(FileFactory& factory, const MemberName& member, std::uint32_t level);

private:
    std::string mPath;
    std::string mMember;
    std::string mOutput;
    std::uint32_t mLevel = 0;
};
