#include "cli/CommandLine.h"
#include "cli/Game.h"
#include "platform/AppPaths.h"
#include "platform/Terminal.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

namespace {

constexpr int kTrouble = CommandLine::kTrouble;

void report(const std::string& text)
{
    std::fputs(("corvane: " + text + "\n").c_str(), stderr);
    std::fflush(stderr);
}

/// The last stop of an error that nothing caught: one thrown while the
/// program ends (by a static destructor or an exit handler), or from a
/// destructor while another was on its way. It is reported like every other
/// and the program ends at once with 1, instead of aborting.
[[noreturn]] void reportUncaught()
{
    std::string text = "unexpected error";
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            text = e.what();
        } catch (...) {
        }
    }
    std::fflush(stdout);
    report(text);
    std::_Exit(kTrouble);
}

} // namespace

int main(int argc, char** argv)
{
    std::set_terminate(reportUncaught);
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
