#include "app/Game.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/ProgramMessage.h"
#include "cli/UncaughtErrors.h"
#include "platform/AppPaths.h"
#include "platform/Terminal.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {

constexpr int kTrouble = Command::kTrouble;

void report(const std::string& text)
{
    std::fputs(programMessage(text).c_str(), stderr);
    std::fflush(stderr);
}

} // namespace

int main(int argc, char** argv)
{
    reportUncaughtErrors();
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
