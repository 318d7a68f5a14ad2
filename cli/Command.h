#pragma once

namespace CLI {
class App;
}
struct CommandContext;

/// One command of the program (games, list, convert, ...): its options on
/// the program's parser, and what it does once they are parsed.
class Command {
public:
    static constexpr int kSuccess = 0;
    /// A track had an error or failed, a game directory has no tracks
    /// folder, a file cannot be read or written: any error but a usage error.
    static constexpr int kTrouble = 1;
    /// Raised as CommandUsageError.
    static constexpr int kUsageError = 2;

    virtual ~Command() = default;

    /// Adds the command, its options and arguments to the program's parser;
    /// parsing fills this object. The command's own parser is returned.
    virtual CLI::App& addTo(CLI::App& program) = 0;
    /// Runs the parsed command and gives its exit status. Raises
    /// CommandUsageError for what the command cannot be asked to do, any
    /// other error when it fails; the program reports both.
    virtual int run(const CommandContext& context) = 0;
};
