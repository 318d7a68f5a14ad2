#pragma once

#include "cli/Command.h"
#include "cli/TrackArguments.h"

/// corvane convert --game nr3|legends [--dir GAMEDIR] [--dry-run] [--backup] [--json]
/// (--all | TRACK...): converts the named tracks in the order given, or every
/// Unconverted one, a line per track as it ends.
class ConvertCommand : public Command {
public:
    CLI::App& addTo(CLI::App& program) override;
    /// 1 when a track failed, or the game has no tracks folder. Raises
    /// CommandUsageError with neither --all nor a track.
    int run(const CommandContext& context) override;

private:
    TrackArguments mArguments;
    bool mJson = false;
    bool mDryRun = false;
    bool mBackup = false;
};
