#pragma once

#include <string>
#include <vector>

/// What one in-process run of the program's commands gave.
struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs corvane with these arguments (the program name is added) in this
/// process; no game directory is known without --dir.
CommandRun runCommand(const std::vector<std::string>& arguments);
