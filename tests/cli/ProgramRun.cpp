/*
 * Runs the built program through the system's command interpreter and collects what it wrote.
 * runCorvane builds one command line with each argument quoted, sends the three standard streams
 * to files in a temporary directory, and reads the two output files back once the command has
 * ended. The directory lives only as long as the call, so the texts are copied into the ProgramRun
 * before it goes. linesOf then splits such a text for tests that compare line by line.
 */
#include "tests/cli/ProgramRun.h"

#include "tests/fixtures/TemporaryDirectory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#ifdef _WIN32
#include "platform/windows/WideText.h"
#else
#include <sys/wait.h>
#endif

namespace {

std::string quoted(const std::string& text)
{
#ifdef _WIN32
    return "\"" + text + "\"";
#else
    // Within single quotes a POSIX shell takes each character as it is except the quote itself,
    // which has to close the string, stand escaped and open it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
#endif
}

std::string program()
{
    std::string path = CORVANE_PROGRAM;
#ifdef _WIN32
    // The build gives a POSIX path; under Wine and on Windows alike it names
    // the file from the root of the current drive once written with '\'.
    if (!path.empty() && path[0] == '/')
        for (char& c : path)
            if (c == '/')
                c = '\\';
#endif
    return path;
}

/// The file's text with the system's line ends made "\n".
std::string contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>{});
#ifdef _WIN32
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a '\r' directly before a '\n' is dropped; a lone one stays, even as the last byte,
        // so "a\r\nb\r" gives "a\nb\r".
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lines += text[i];
    }
    text = lines;
#endif
    return text;
}

} // namespace

ProgramRun runCorvane(const std::vector<std::string>& arguments,
                      [[maybe_unused]] const std::vector<std::pair<std::string, std::string>>& environment)
{
    TemporaryDirectory outputs;
    std::string command;
#ifndef _WIN32
    // env sets the variables for this one command, so the test process's own environment stays as
    // it is.
    command = "env";
    bool prefixSet = false;
    for (const auto& [name, value] : environment) {
        command.append(" ").append(quoted(name + "=" + value));
        prefixSet = prefixSet || name == "WINEPREFIX";
    }
    if (!prefixSet)
        command.append(" ").append(quoted("WINEPREFIX=" + outputs.pathOf("no-wine-prefix")));
    command += " ";
#endif
    command += program();
    for (const std::string& argument : arguments)
        command.append(" ").append(quoted(argument));
    command.append(" <").append(quoted(outputs.pathOf("in")));
    command.append(" >").append(quoted(outputs.pathOf("out")));
    command.append(" 2>").append(quoted(outputs.pathOf("err")));
    // The shell opens "in" before it starts the program, so the file has to exist by then.
    outputs.writeFile("in", {});

    ProgramRun run;
#ifdef _WIN32
    // The wide call: an argument may hold any character, whatever the code page.
    run.status = _wsystem(wideText(command).c_str());
#else
    const int result = std::system(command.c_str());
    // std::system gives a wait status, not the exit code; -1 stands for a program that did not end
    // by exiting, such as one killed by a signal.
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
#endif
    run.out = contents(outputs.pathOf("out"));
    run.err = contents(outputs.pathOf("err"));
    return run;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
