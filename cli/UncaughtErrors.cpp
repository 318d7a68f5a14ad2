#include "cli/UncaughtErrors.h"

#include "cli/ProgramMessage.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

namespace {

[[noreturn]] void reportAndExit()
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
    // Through the stream: on a Windows console it shows the text's characters.
    std::cerr << programMessage(text) << std::flush;
    // At once: the exit handlers and static destructors may be what failed.
    std::_Exit(1);
}

} // namespace

void reportUncaughtErrors()
{
    std::set_terminate(reportAndExit);
}
