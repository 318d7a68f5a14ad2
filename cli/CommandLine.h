#pragma once

#include "cli/CommandContext.h"

#include <ostream>

/// The program: parses the arguments, runs one command and gives the exit
/// status. Results go to out, messages ("corvane: TEXT") and the progress
/// line to err.
class CommandLine {
public:
    using DirectoryLookup = CommandContext::DirectoryLookup;

    /// errIsTerminal allows the progress line of convert.
    CommandLine(std::ostream& out, std::ostream& err, DirectoryLookup lookup, bool errIsTerminal);

    /// Never raises: a usage error ends the command with "corvane: TEXT" and
    /// 2, any other error with its text and 1.
    int run(int argc, const char* const* argv);

private:
    int runCommand(int argc, const char* const* argv);

    CommandContext mContext;
};
