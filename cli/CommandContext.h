#pragma once

#include "cli/ProgramMessage.h"

#include <functional>
#include <ostream>
#include <string>

class Game;

/// What a command runs with: where results (out) and messages and the
/// progress line (err) go, and where a game's directory comes from when
/// --dir is not given.
struct CommandContext {
    /// The directory of a game when --dir is not given; empty when unknown.
    using DirectoryLookup = std::function<std::string(const Game&)>;

    std::ostream& out;
    std::ostream& err;
    DirectoryLookup lookup;
    /// Allows the progress line of convert.
    bool errIsTerminal = false;

    /// "corvane: TEXT" on err, at once.
    void message(const std::string& text) const
    {
        err << programMessage(text);
        err.flush();
    }
};
