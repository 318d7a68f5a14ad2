#pragma once

#include "cli/CommandContext.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}
class Game;

/// The --game and --dir options of a command, and the game directories
/// they name: --dir, else the one the lookup knows.
class GameSelection {
public:
    /// A game and its directory.
    struct Choice {
        const Game* game;
        std::string directory;
    };

    /// Whether a command cannot run without --game (convert, preview) or
    /// takes every game without it (list).
    enum class GameOption { Required, Optional };

    /// Adds --game, then --dir, to the command's parser; an optional --game
    /// is needed by --dir.
    void addTo(CLI::App& command, GameOption gameOption);

    bool gameGiven() const { return !mGame.empty(); }

    /// The game --game names and its directory. Raises CommandUsageError
    /// for an unknown game, or when no directory is known for it.
    Choice chosen(const CommandContext::DirectoryLookup& lookup) const;
    /// With --game, the game as chosen gives it; without, every game whose
    /// directory is known, in the games' order. Raises CommandUsageError
    /// as chosen does, or when no game's directory is known.
    std::vector<Choice> chosenOrKnown(const CommandContext::DirectoryLookup& lookup) const;

private:
    std::string mGame;
    std::string mDirectory;
};
