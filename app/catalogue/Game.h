#pragma once

#include "app/remap/ReferencePalette.h"

#include <string>
#include <utility>
#include <vector>

/// One of the two games whose tracks are converted: the short name used on
/// the command line, the game's full name, the program name its installer
/// registers under App Paths (the registry key of its directory), and its
/// built-in reference palette.
class Game {
public:
    /// NASCAR Racing 3, then NASCAR Legends.
    static const std::vector<Game>& all();
    /// The game of that short name; nullptr when there is none.
    static const Game* find(const std::string& shortName);

    const std::string& shortName() const { return mShortName; }
    const std::string& fullName() const { return mFullName; }
    const std::string& exeName() const { return mExeName; }
    const ReferencePalette& reference() const { return mReference(); }

private:
    Game(std::string shortName, std::string fullName, std::string exeName, const ReferencePalette& (*reference)())
        : mShortName(std::move(shortName)), mFullName(std::move(fullName)), mExeName(std::move(exeName)), mReference(reference)
    {
    }

    std::string mShortName;
    std::string mFullName;
    std::string mExeName;
    const ReferencePalette& (*mReference)();
};
