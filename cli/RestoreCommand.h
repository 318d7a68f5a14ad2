#pragma once

#include "cli/TrackChangeCommand.h"

/// corvane restore --game nr3|legends [--dir GAMEDIR] [--dry-run] [--json]
/// (--all | TRACK...): puts back the originals that convert --backup kept,
/// one line per track as it ends, or one JSON object.
class RestoreCommand : public TrackChangeCommand {
public:
    RestoreCommand();

private:
    /// As convert: 1 when a track failed.
    int runOn(const CommandContext& context, const Game& game, const GameTracks& tracks) override;
};
