#pragma once

#include "cli/Command.h"

/// corvane games [--json]: each game's short name, full name and directory.
class GamesCommand : public Command {
public:
    CLI::App& addTo(CLI::App& program) override;
    int run(const CommandContext& context) override;

private:
    bool mJson = false;
};
