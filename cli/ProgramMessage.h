#pragma once

#include <string>

/// The program's name, as its messages and its version begin.
inline constexpr const char* kProgramName = "corvane";

/// A message of the program as it goes to standard error: "corvane: TEXT"
/// and the end of the line.
inline std::string programMessage(const std::string& text)
{
    return std::string(kProgramName) + ": " + text + "\n";
}
