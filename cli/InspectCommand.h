#pragma once

#include "cli/Command.h"
#include "cli/Json.h"

#include <string>

class N2FileFactory;

/// corvane inspect PATH [MEMBER] [--json]: the members of a track's archive
/// and whether its palette conforms to each game, or what one of its files
/// holds.
class InspectCommand : public Command {
public:
    CLI::App& addTo(CLI::App& program) override;
    /// Raises CommandUsageError for a member of no known type or a PATH that
    /// names no track, the library's errors for a file that cannot be opened
    /// or breaks its format.
    int run(const CommandContext& context) override;

    /// The archive's members (name, size, offset) and, for each game,
    /// whether the "sunny" palette conforms, or the error that kept it unread;
    /// "backups": the names of the originals a conversion kept, when any.
    static Json archiveSummary(N2FileFactory& factory);

private:
    std::string mPath;
    std::string mMember;
    bool mJson = false;
};
