#include "foundation/SubFile.h"
#include "platform/IsDirectory.h"
#include "platform/PathSeparator.h"
#include "platform/ResolvePath.h"
#include "tests/fixtures/CurrentDirectory.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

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

TEST_F(ResolvePathTest, missingPathsAreKnownMissingWhateverTheCaseOfTheirName)
{
    mDirectory.makeDirectory(joinPath("Tracks", "oval"));
    mDirectory.writeFile(joinPath(joinPath("Tracks", "oval"), "SUNNY.PCX"), {1, 2, 3});
    const std::string oval = joinPath(mDirectory.pathOf("tracks"), "OVAL");
    for (const auto& lookup : {resolveExistingPath, resolveLikelyMissingPath}) {
        for (const char* missing : {"rain.pcx", "sunny.pc"})
            EXPECT_EQ(lookup(joinPath(oval, missing)), std::nullopt) << missing;
        EXPECT_EQ(lookup(joinPath(joinPath(mDirectory.pathOf("nodir"), "x"), "sunny.pcx")), std::nullopt);
        // What is there comes back under a name that opens.
        const std::optional<std::string> found = lookup(joinPath(oval, "sunny.pcx"));
        ASSERT_TRUE(found);
        EXPECT_EQ(SubFile(*found, false).size(), 3u);
    }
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

// The lookups that tell a missing path apart give what resolvePath gives
// whenever something is there, however they search.
TEST_F(ResolvePathTest, existingPathLookupsAgreeWithResolvePathAndKnowWhatIsMissing)
{
    mDirectory.makeDirectory("Tracks/oval");
    mDirectory.makeDirectory("empty");
    mDirectory.writeFile("Tracks/oval/sunny.pcx", {1});
    mDirectory.writeFile("Tracks/oval/SUNNY.PCX", {2});
    mDirectory.writeFile("Tracks/oval/Night.pcx", {3});
    mDirectory.writeFile("Tracks/oval/nIGHT.PCX", {4});
    mDirectory.writeFile("Tracks/oval/oval.dat", {5});
    // A link that leads nowhere, under a name that has a real match too.
    ASSERT_EQ(::symlink(mDirectory.pathOf("nothere").c_str(), mDirectory.pathOf("Tracks/oval/wall.3do").c_str()), 0);
    mDirectory.writeFile("Tracks/oval/WALL.3DO", {6});

    const struct {
        const char* path;
        const char* expected; // nullptr: nothing there
    } cases[] = {
        {"Tracks/oval/sunny.pcx", "Tracks/oval/sunny.pcx"}, // as written, though SUNNY.PCX sorts first
        {"Tracks/oval/SUNNY.PCX", "Tracks/oval/SUNNY.PCX"},
        {"Tracks/oval/Sunny.pcx", "Tracks/oval/SUNNY.PCX"},
        {"Tracks/oval/night.pcx", "Tracks/oval/Night.pcx"},
        {"Tracks/oval/wall.3do", "Tracks/oval/WALL.3DO"}, // the link cannot be opened
        {"tracks/OVAL/Oval.Dat", "Tracks/oval/oval.dat"}, // directories by case too
        {"Tracks/oval", "Tracks/oval"},
        {"TRACKS/Oval", "Tracks/oval"},
        {"Tracks/oval/rain.pcx", nullptr},
        {"empty/sunny.pcx", nullptr},
        {"tracks/oval/rain.pcx", nullptr},
        {"nodir/sunny.pcx", nullptr},
        {"Tracks/oval/oval.dat/x", nullptr}, // below a file
    };
    for (const auto& c : cases) {
        const std::string path = mDirectory.pathOf(c.path);
        const std::optional<std::string> expected =
            c.expected != nullptr ? std::optional<std::string>(mDirectory.pathOf(c.expected)) : std::nullopt;
        EXPECT_EQ(resolveExistingPath(path), expected) << c.path;
        EXPECT_EQ(resolveLikelyMissingPath(path), expected) << c.path;
        EXPECT_EQ(resolvePath(path), expected ? *expected : path) << c.path;
    }
    for (const auto& lookup : {resolveExistingPath, resolveLikelyMissingPath})
        EXPECT_EQ(lookup(""), std::nullopt);
}

TEST_F(ResolvePathTest, relativePathsResolveInTheCurrentDirectory)
{
    mDirectory.makeDirectory("Tracks");
    const CurrentDirectory inside(mDirectory.path());
    EXPECT_EQ(resolvePath("tracks/../TRACKS"), "Tracks/../Tracks");
}
#endif

} // namespace
