#pragma once

#include "cli/Command.h"
#include "cli/GameSelection.h"

/// corvane list [--game nr3|legends] [--dir GAMEDIR] [--json]: every track
/// of a game, or of every game whose directory is known, as OK, Unconverted
/// or Error.
class ListCommand : public Command {
public:
    CLI::App& addTo(CLI::App& program) override;
    /// 1 when a track is in the Error state, or a game's tracks folder is
    /// missing or cannot be listed; the other games are still listed.
    int run(const CommandContext& context) override;

private:
    GameSelection mSelection;
    bool mJson = false;
};
