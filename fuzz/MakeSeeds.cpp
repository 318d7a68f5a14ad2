// Writes the seed corpus of every fuzz target built with this program:
// DIRECTORY/<target>/<seed>, one file per seed.

#include "fuzz/SeedRegistry.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

// Returns 2 for a wrong argument count and 1 at the first seed that cannot be written, leaving the
// earlier ones in place.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    // The kAdd constants of the linked seed files register these entries during start-up, so a
    // target's seeds are written only when its seed file is linked in.
    for (const SeedRegistry::Entry& entry : SeedRegistry::entries()) {
        const std::filesystem::path directory = root / entry.target;
        std::filesystem::create_directories(directory);
        for (const auto& [name, bytes] : entry.make()) {
            std::ofstream out(directory / name, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            // A stream that failed to open also fails its write, so one check covers both.
            if (!out) {
                std::fprintf(stderr, "cannot write seed %s/%s\n", entry.target.c_str(), name.c_str());
                return 1;
            }
        }
    }
    return 0;
}
