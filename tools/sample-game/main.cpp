// Writes a sample game directory for each game: DIR/nr3 and DIR/legends,
// each with a tracks folder of synthetic tracks (see SampleGame).

#include "app/remap/ReferencePalette.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/ReferenceColours.h"
#include "tests/fixtures/SampleGame.h"

#include <exception>
#include <filesystem>
#include <iostream>

// Returns 0 when both directories are written, 1 when one exists already or writing fails, and 2
// for wrong arguments.
int main(int argc, char** argv)
{
    // An argument with a leading dash counts as a request for help, so "--help" never becomes a
    // directory name.
    if (argc != 2 || std::string(argv[1]).starts_with("-")) {
        std::cerr << "usage: corvane-sample-game DIR\n"
                     "Writes DIR/nr3 and DIR/legends, two sample game directories.\n";
        return 2;
    }
    const std::string root = argv[1];
    try {
        // Both targets are checked before either is written, so an existing "legends" does not
        // leave a new "nr3" behind.
        for (const char* game : {"nr3", "legends"}) {
            const std::string directory = joinPath(root, game);
            if (std::filesystem::exists(directory)) {
                std::cerr << "corvane-sample-game: " << directory << " exists already; remove it first\n";
                return 1;
            }
        }
        SampleGame(referenceColours(ReferencePalette::nascarRacing3())).write(joinPath(root, "nr3"));
        SampleGame(referenceColours(ReferencePalette::nascarLegends())).write(joinPath(root, "legends"));
    } catch (const std::exception& e) {
        std::cerr << "corvane-sample-game: " << e.what() << '\n';
        return 1;
    }
    // Reached only after both writes; errors go to the other stream.
    std::cout << joinPath(root, "nr3") << '\n' << joinPath(root, "legends") << '\n';
    return 0;
}
