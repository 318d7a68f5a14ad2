#pragma once

#include "cli/TrackChangeCommand.h"

/// corvane convert --game nr3|legends [--dir GAMEDIR] [--dry-run] [--backup] [--json]
/// (--all | TRACK...): converts the named tracks in the order given, or every
/// Unconverted one, a line per track as it ends.
class ConvertCommand : public TrackChangeCommand {
public:
    ConvertCommand();

private:
    void addFlagsTo(CLI::App& command) override;
    /// 1 when a track failed.
    int runOn(const CommandContext& context, const Game& game, const GameTracks& tracks) override;

    bool mBackup = false;
};
