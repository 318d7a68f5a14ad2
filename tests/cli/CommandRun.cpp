/*
 * Runs the command line in the calling process with string streams as its outputs and a lookup
 * that knows no directory, then hands back the status and both texts.
 */
#include "tests/cli/CommandRun.h"

#include "app/catalogue/Game.h"
#include "cli/CommandLine.h"

#include <sstream>

CommandRun runCommand(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    std::vector<const char*> argv{"corvane"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    CommandLine program(out, err, [](const Game&) { return std::string(); }, false);
    CommandRun run;
    run.status = program.run(int(argv.size()), argv.data());
    run.out = out.str();
    run.err = err.str();
    return run;
}
