#pragma once

#include <string>
#include <utility>
#include <vector>

/// What one run of the built corvane program gave.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs the program with these arguments, standard input empty and the two
/// outputs captured. environment is set for the run only (POSIX only; on
/// Windows tests that need it are skipped). Every run gets WINEPREFIX of a
/// missing directory unless environment sets it, so the user's own Wine
/// registry never leaks into a test.
ProgramRun runCorvane(const std::vector<std::string>& arguments,
                      const std::vector<std::pair<std::string, std::string>>& environment = {});

/// The output's lines, without their line ends.
std::vector<std::string> linesOf(const std::string& text);
