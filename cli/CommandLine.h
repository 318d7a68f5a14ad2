#pragma once

#include <functional>
#include <ostream>
#include <string>

class Game;

/// The program: parses the arguments, runs one command and gives the exit
/// status. Results go to out, messages ("corvane: TEXT") and the progress
/// line to err.
class CommandLine {
public:
    /// The directory of a game when --dir is not given; empty when unknown.
    using DirectoryLookup = std::function<std::string(const Game&)>;

    static constexpr int kSuccess = 0;
    /// A track had an error or failed, or a game directory has no tracks folder.
    static constexpr int kTrouble = 1;
    static constexpr int kUsageError = 2;

    /// errIsTerminal allows the progress line of convert.
    CommandLine(std::ostream& out, std::ostream& err, DirectoryLookup lookup, bool errIsTerminal);

    /// Never raises: any error ends the command with "corvane: TEXT" and 1.
    int run(int argc, const char* const* argv);

private:
    struct Options;

    int runCommand(int argc, const char* const* argv);
    int games(const Options& options);
    int list(const Options& options);
    int convert(const Options& options);
    std::string directoryOf(const Game& game, const Options& options) const;
    void message(const std::string& text);

    std::ostream& mOut;
    std::ostream& mErr;
    DirectoryLookup mLookup;
    bool mErrIsTerminal;
};
