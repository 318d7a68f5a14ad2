#include "foundation/SubFile.h"
#include "platform/IsDirectory.h"
#include "platform/PathSeparator.h"
#include "platform/ResolvePath.h"
#include "tests/fixtures/CurrentDirectory.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ResolvePathTest : public testing::Test {
protected:
    TemporaryDirectory mDirectory;
};

// Both systems open files and test directories without regard to letter
// case: Windows by itself, the others through resolvePath.
TEST_F(ResolvePathTest, filesOpenWhateverTheCaseOfTheirNameAndDirectories)
{
    mDirectory.makeDirectory(joinPath("Tracks", "oval"));
    mDirectory.writeFile(joinPath(joinPath("Tracks", "oval"), "SUNNY.PCX"), {1, 2, 3, 4, 5});
    const std::string path = joinPath(joinPath(mDirectory.pathOf("tracks"), "OVAL"), "sunny.pcx");
    SubFile file(path, false);
    EXPECT_EQ(file.size(), 5u);
    // Names come from the path as given, not from the one found.
    EXPECT_EQ(file.fileName(), "sunny.pcx");
}

TEST_F(ResolvePathTest, directoryTestMatchesWithoutRegardToCase)
{
    mDirectory.makeDirectory(joinPath("Tracks", "oval"));
    mDirectory.writeFile("file.dat", {1});
    EXPECT_TRUE(isDirectory(mDirectory.path()));
    EXPECT_TRUE(isDirectory(joinPath(mDirectory.pathOf("TRACKS"), "Oval")));
    EXPECT_FALSE(isDirectory(mDirectory.pathOf("FILE.DAT")));
    EXPECT_FALSE(isDirectory(mDirectory.pathOf("nothere")));
    EXPECT_FALSE(isDirectory(""));
}

#ifndef _WIN32
TEST_F(ResolvePathTest, exactPathIsPreferredThenTheFirstMatchInByteOrder)
{
    mDirectory.makeDirectory("tracks");
    mDirectory.makeDirectory("TRACKS");
    mDirectory.writeFile(joinPath("TRACKS", "sunny.pcx"), {1});
    mDirectory.writeFile(joinPath("TRACKS", "Sunny.pcx"), {2});
    mDirectory.writeFile(joinPath("tracks", "sunny.pcx"), {3});

    const auto resolved = [&](const std::string& relative) { return resolvePath(mDirectory.pathOf(relative)); };
    EXPECT_EQ(resolved("tracks/sunny.pcx"), mDirectory.pathOf("tracks/sunny.pcx"));
    EXPECT_EQ(resolved("TRACKS/Sunny.pcx"), mDirectory.pathOf("TRACKS/Sunny.pcx"));
    // "TRACKS" < "tracks" and "Sunny.pcx" < "sunny.pcx" in byte order.
    EXPECT_EQ(resolved("Tracks/SUNNY.PCX"), mDirectory.pathOf("TRACKS/Sunny.pcx"));
    // An exact directory is kept even when the file is then found only by case.
    EXPECT_EQ(resolved("tracks/SUNNY.PCX"), mDirectory.pathOf("tracks/sunny.pcx"));
}

TEST_F(ResolvePathTest, unresolvablePathsComeBackUnchanged)
{
    mDirectory.makeDirectory("tracks");
    for (const char* relative : {"tracks/nothere.pcx", "nodir/sunny.pcx", "TRACKS/x/y"}) {
        const std::string path = mDirectory.pathOf(relative);
        EXPECT_EQ(resolvePath(path), path);
    }
    EXPECT_EQ(resolvePath(""), "");
}

TEST_F(ResolvePathTest, relativePathsResolveInTheCurrentDirectory)
{
    mDirectory.makeDirectory("Tracks");
    const CurrentDirectory inside(mDirectory.path());
    EXPECT_EQ(resolvePath("tracks/../TRACKS"), "Tracks/../Tracks");
}
#endif

} // namespace
