#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
}
class Game;

/// corvane restore --game nr3|legends [--dir GAMEDIR] [--dry-run] [--json]
/// (--all | TRACK...): puts back the originals that convert --backup kept,
/// one line per track as it ends, or one JSON object.
class RestoreCommand {
public:
    /// The directory of a game when --dir is not given; empty when unknown.
    using DirectoryLookup = std::function<std::string(const Game&)>;

    RestoreCommand(std::ostream& out, std::ostream& err, DirectoryLookup lookup)
        : mOut(out), mErr(err), mLookup(std::move(lookup))
    {
    }

    void addTo(CLI::App& app);
    bool parsed() const;
    /// Exit status as for convert: 0, 1 when a track failed or there is no
    /// tracks folder, 2 for a usage error.
    int run();

private:
    std::ostream& mOut;
    std::ostream& mErr;
    DirectoryLookup mLookup;
    CLI::App* mCommand = nullptr;
    std::string mGame;
    std::string mDirectory;
    bool mDryRun = false;
    bool mJson = false;
    bool mAll = false;
    std::vector<std::string> mTracks;
};
