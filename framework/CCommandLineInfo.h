#pragma once

#include <string>

/// What the command line asks of the program: a new document (no parameters),
/// or opening the file it names. Flags are accepted and ignored.
class CCommandLineInfo {
public:
    enum class ShellCommand { fileNew, fileOpen, fileNothing };

    /// One parameter, with its leading - or / taken off when flag is set.
    void parseParam(const char* parameter, bool flag);

    ShellCommand shellCommand() const { return mShellCommand; }
    const std::string& fileName() const { return mFileName; }

private:
    ShellCommand mShellCommand = ShellCommand::fileNew;
    std::string mFileName;
};
