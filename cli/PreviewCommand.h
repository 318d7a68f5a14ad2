#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <utility>

namespace CLI {
class App;
}
class Game;

/// corvane preview --game nr3|legends [--dir GAMEDIR] TRACK OUT.png: a
/// picture of what converting the track would do; nothing of the track is
/// written.
class PreviewCommand {
public:
    /// The directory of a game when --dir is not given; empty when unknown.
    using DirectoryLookup = std::function<std::string(const Game&)>;

    PreviewCommand(std::ostream& out, std::ostream& err, DirectoryLookup lookup)
        : mOut(out), mErr(err), mLookup(std::move(lookup))
    {
    }

    void addTo(CLI::App& app);
    bool parsed() const;
    /// Exit status: 0, 1 when the track is missing, a file of it cannot be
    /// opened or breaks its format, or the picture cannot be written, 2 for
    /// an unknown game or one whose directory is not known.
    int run();

    /// The error of a TRACK that is not a directory of the tracks folder.
    static constexpr const char* kNoSuchTrack = "no such track";

private:
    std::ostream& mOut;
    std::ostream& mErr;
    DirectoryLookup mLookup;
    CLI::App* mCommand = nullptr;
    std::string mGame;
    std::string mDirectory;
    std::string mTrack;
    std::string mOutput;
};
