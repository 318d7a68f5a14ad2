#pragma once

#include "images/Bitmap.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace CLI {
class App;
}
class FileFactory;
class MemberName;

/// corvane export PATH MEMBER OUT.png [--level N]: one level of a texture or
/// sprite as an RGBA picture, or a palette as 16 x 16 swatches.
class ExportCommand {
public:
    explicit ExportCommand(std::ostream& err) : mErr(err) {}

    void addTo(CLI::App& app);
    bool parsed() const;
    /// Exit status: 0, 1 when a file cannot be opened or breaks its format or
    /// the picture cannot be written, 2 for a member that is no picture or a
    /// level the texture does not have.
    int run();

    /// Raises CommandUsageError for a member of a type with no picture, or a
    /// level other than 0 of a palette.
    static void checkExportable(const MemberName& member, std::uint32_t level);
    /// The picture of the member: level of a mip, m16 or srb file, or the
    /// swatches of a pcx file's palette (level must then be 0).
    static Bitmap picture(FileFactory& factory, const MemberName& member, std::uint32_t level);

private:
    std::ostream& mErr;
    CLI::App* mCommand = nullptr;
    std::string mPath;
    std::string mMember;
    std::string mOutput;
    std::uint32_t mLevel = 0;
};
