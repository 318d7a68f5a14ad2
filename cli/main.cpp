#include "app/catalogue/Game.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/ProgramMessage.h"
#include "cli/UncaughtErrors.h"
#include "platform/AppPaths.h"
#include "platform/ConsoleOutput.h"
#include "platform/Terminal.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include "platform/windows/WideText.h"
#endif

namespace {

constexpr int kTrouble = Command::kTrouble;

void report(const std::string& text)
{
    std::cerr << programMessage(text) << std::flush;
}

int runProgram(int argc, char** argv)
{
    reportUncaughtErrors();
    convertConsoleOutput();
#ifdef _WIN32
    // The C library writes a stream to a device (the console, NUL) a byte at
    // a time unless it is given a buffer; every command flushes what must
    // show at once.
    std::setvbuf(stdout, nullptr, _IOFBF, 64 * 1024);
#endif
    int status = kTrouble;
    try {
        CommandLine program(
            std::cout, std::cerr, [](const Game& game) { return appPath(game.exeName()); }, standardErrorIsTerminal());
        status = program.run(argc, argv);
    } catch (const std::exception& e) {
        report(e.what());
        return kTrouble;
    } catch (...) {
        report("unexpected error");
        return kTrouble;
    }
    // Results that never reached their file (a full disk, a closed pipe) are
    // no success. The failed write may lie far back, its reason long gone.
    if (!std::cout.flush() || std::fflush(stdout) != 0) {
        report("cannot write standard output");
        return kTrouble;
    }
    return status;
}

} // namespace

#ifdef _WIN32
// The wide entry point: the arguments as the system holds them, every name
// in them, made our UTF-8 text here.
int wmain(int argc, wchar_t** wideArguments)
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(narrowText(wideArguments[i]));
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return runProgram(argc, argv.data());
}
#else
int main(int argc, char** argv)
{
    return runProgram(argc, argv);
}
#endif
