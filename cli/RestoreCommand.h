#pragma once

#include "cli/Command.h"
#include "cli/TrackArguments.h"

/// corvane restore --game nr3|legends [--dir GAMEDIR] [--dry-run] [--json]
/// (--all | TRACK...): puts back the originals that convert --backup kept,
/// one line per track as it ends, or one JSON object.
class RestoreCommand : public Command {
public:
    CLI::App& addTo(CLI::App& program) override;
    /// As convert: 1 when a track failed or there is no tracks folder.
    /// Raises CommandUsageError with neither --all nor a track.
    int run(const CommandContext& context) override;

private:
    TrackArguments mArguments;
    bool mDryRun = false;
    bool mJson = false;
};
