/*
 * Supplies sample commit records and backup notes, in both the version 1 and version 2 text forms,
 * as starting inputs for the commit_record target.
 */
#include "fuzz/SeedRegistry.h"

#include <string>

namespace {

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

SeedRegistry::Seeds commitRecordSeeds()
{
    // In version 2 a name follows its own length, so it may hold a line break: the 7 in the first
    // record counts the break inside the name as one byte.
    return {
        {"record", bytesOf("corvane commit 2\nconvert keeping originals\nfiles 2\n"
                           "9 4fd976e08d10e875 8 9fa90f519f2da9f9 7 a\nb.mip\n"
                           "3 78af5f94892f3950 0 0000000000000000 14 corvane.backup\nend\n")},
        {"restore", bytesOf("corvane commit 2\nrestore\nfiles 1\n8 9fa90f519f2da9f9 0 0000000000000000 8 oval.dat\nend\n")},
        {"record-1.0.0", bytesOf("corvane commit 1 keeping originals\noval.dat\ncorvane.backup\n")},
        {"note", bytesOf("corvane backup 2\nlater changes\nfiles 1\n"
                         "9 4fd976e08d10e875 8 9fa90f519f2da9f9 8 oval.dat\nend\n")},
        {"note-1.0.0", bytesOf("corvane backup 1\n9 7339124355719834169 oval.dat\n")},
    };
}

const SeedRegistry::Add kAdd("commit_record", &commitRecordSeeds);

} // namespace
