#pragma once

#include "cli/Command.h"
#include "cli/GameSelection.h"

#include <string>

/// corvane preview --game nr3|legends [--dir GAMEDIR] TRACK OUT.png: a
/// picture of what converting the track would do; nothing of the track is
/// written.
class PreviewCommand : public Command {
public:
    CLI::App& addTo(CLI::App& program) override;
    /// Raises CommandUsageError for an unknown game or one whose directory is
    /// not known, other errors when the track is missing, a file of it
    /// cannot be opened or breaks its format, or the picture cannot be
    /// written.
    int run(const CommandContext& context) override;

private:
    GameSelection mSelection;
    std::string mTrack;
    std::string mOutput;
};
