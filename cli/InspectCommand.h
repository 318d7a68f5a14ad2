#pragma once

#include "cli/Json.h"

#include <ostream>
#include <string>

namespace CLI {
class App;
}
class N2FileFactory;

/// corvane inspect PATH [MEMBER] [--json]: the members of a track's archive
/// and whether its palette conforms to each game, or what one of its files
/// holds.
class InspectCommand {
public:
    InspectCommand(std::ostream& out, std::ostream& err) : mOut(out), mErr(err) {}

    /// Adds the command to the program's parser; parsing fills this object.
    void addTo(CLI::App& app);
    bool parsed() const;
    /// Exit status: 0, 1 when a file cannot be opened or breaks its format,
    /// 2 for a member of no known type or a PATH that names no track.
    int run();

    /// The archive's members (name, size, offset) and, for each game,
    /// whether the "sunny" palette conforms, or the error that kept it unread;
    /// "backups": the names of the originals a conversion kept, when any.
    static Json archiveSummary(N2FileFactory& factory);

private:
    std::ostream& mOut;
    std::ostream& mErr;
    CLI::App* mCommand = nullptr;
    std::string mPath;
    std::string mMember;
    bool mJson = false;
};
