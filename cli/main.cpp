#include "cli/CommandLine.h"
#include "cli/Game.h"
#include "platform/AppPaths.h"
#include "platform/Terminal.h"

#include <iostream>

int main(int argc, char** argv)
{
    CommandLine program(
        std::cout, std::cerr, [](const Game& game) { return appPath(game.exeName()); }, standardErrorIsTerminal());
    return program.run(argc, argv);
}
