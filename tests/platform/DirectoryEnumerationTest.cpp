/*
 * Exercises DirectoryEnumeration on real directories: which entries a pattern delivers, how case,
 * long paths and Unicode names are treated, and what is reported when nothing can be listed.
 * Comparisons of content go through entriesOf, which drains one enumeration into a map, so the
 * order of delivery plays no part. Tests of isOpen, next, close and error drive an enumeration by
 * hand, as the helper hides those states.
 */
#include "platform/DirectoryEnumeration.h"
#include "platform/IsDirectory.h"
#include "platform/PathSeparator.h"
#include "platform/ResolvePath.h"
#include "platform/SystemPath.h"
#include "tests/fixtures/PermissionCase.h"
#include "tests/fixtures/TemporaryDirectory.h"
#include "tests/fixtures/Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

/// Every entry delivered, by name, with its directory flag.
std::map<std::string, bool> entriesOf(const std::string& pattern)
{
    DirectoryEnumeration enumeration(pattern);
    std::map<std::string, bool> entries;
    DirectoryEnumeration::Entry entry;
    while (enumeration.next(entry)) {
        // A name delivered twice makes emplace return false, which fails the test while the loop
        // goes on; a plain assignment would hide the repeat.
        EXPECT_TRUE(entries.emplace(entry.name, entry.isDirectory).second) << "twice: " << entry.name;
    }
    return entries;
}

class DirectoryEnumerationTest : public testing::Test {
protected:
    void SetUp() override
    {
        mTracks = mDirectory.makeDirectory("tracks");
        mDirectory.makeDirectory(joinPath("tracks", "oval"));
        mDirectory.makeDirectory(joinPath("tracks", "Road Course"));
        mDirectory.writeFile(joinPath("tracks", "readme.txt"), {1, 2, 3});
    }

    TemporaryDirectory mDirectory;
    std::string mTracks;
};

TEST_F(DirectoryEnumerationTest, starDeliversEveryEntryWithItsDirectoryFlag)
{
    DirectoryEnumeration enumeration(joinPath(mTracks, "*"));
    EXPECT_TRUE(enumeration.isOpen());
    const std::map<std::string, bool> expected = {
        {".", true}, {"..", true}, {"Road Course", true}, {"oval", true}, {"readme.txt", false}};
    EXPECT_EQ(entriesOf(joinPath(mTracks, "*")), expected);
}

TEST_F(DirectoryEnumerationTest, namesOfAnyScriptComeBackAsTheirUtf8)
{
    // On Windows the code page of the test's pinned locale holds none of
    // these but "Mönch": only wide calls and our own conversion list them.
    const std::string games = mDirectory.makeDirectory("Ελλάδα");
    for (const char* name : {"東京", "Mönch", "Ελλάδα"})
        mDirectory.makeDirectory(joinPath("Ελλάδα", name));
    mDirectory.writeFile(joinPath(joinPath("Ελλάδα", "東京"), "東京.dat"), {1});
    const std::map<std::string, bool> expected = {
        {".", true}, {"..", true}, {"Mönch", true}, {"Ελλάδα", true}, {"東京", true}};
    EXPECT_EQ(entriesOf(joinPath(games, "*")), expected);
    // The upper-case extension matches the .dat file, while "." and ".." drop out because they
    // lack it.
    EXPECT_EQ(entriesOf(joinPath(joinPath(games, "東京"), "*.DAT")), (std::map<std::string, bool>{{"東京.dat", false}}));
    EXPECT_TRUE(isDirectory(joinPath(games, "東京")));
}

TEST_F(DirectoryEnumerationTest, missingDirectoryOrNoMatchDoesNotStart)
{
    // The first pattern names a directory that does not exist, the second one that holds only
    // oval, Road Course and readme.txt. Both count as an empty result, so error stays empty.
    for (const std::string& pattern : {joinPath(mDirectory.pathOf("nothere"), "*"), joinPath(mTracks, "*.dat")}) {
        DirectoryEnumeration enumeration(pattern);
        EXPECT_FALSE(enumeration.isOpen()) << pattern;
        DirectoryEnumeration::Entry entry;
        EXPECT_FALSE(enumeration.next(entry)) << pattern;
        EXPECT_EQ(enumeration.error(), "") << "nothing there is no failure: " << pattern;
    }
    // A plain file has no entries either.
    EXPECT_EQ(DirectoryEnumeration(joinPath(joinPath(mTracks, "readme.txt"), "*")).error(), "");
    EXPECT_EQ(DirectoryEnumeration(joinPath(mTracks, "*")).error(), "");
}

TEST_F(DirectoryEnumerationTest, directoryOfFourHundredCharactersListsAndOpensItsFiles)
{
    std::string relative = "tracks";
    // Each pass adds a separator and 100 letters: a start of 50 characters grows to 151, 252, 353
    // and 454 in four passes. That exceeds the classic Windows limit of 260, while each single
    // name stays within common file system limits.
    while (mDirectory.pathOf(relative).size() < 400)
        relative = joinPath(relative, std::string(100, 'd'));
    const std::string deep = mDirectory.makeDirectory(relative);
    ASSERT_GE(deep.size(), 400u);
    mDirectory.makeDirectory(joinPath(relative, "Oval"));
    const std::string file = joinPath(joinPath(deep, "Oval"), "OVAL.DAT");
    std::ofstream(systemPath(file), std::ios::binary) << "dat";

    EXPECT_EQ(entriesOf(joinPath(deep, "*")), (std::map<std::string, bool>{{".", true}, {"..", true}, {"Oval", true}}));
    EXPECT_TRUE(isDirectory(joinPath(deep, "Oval")));
    EXPECT_TRUE(isDirectory(joinPath(deep, "OVAL")));
    EXPECT_FALSE(isDirectory(file));
    // The last directory and the file are both spelled in another case than on disk. The assertion
    // below must hold before the optional is dereferenced.
    const std::optional<std::string> resolved = resolveExistingPath(joinPath(joinPath(deep, "oval"), "oval.dat"));
    ASSERT_TRUE(resolved);
    // Opened through its system form, as the library opens every file.
    std::ifstream opened(systemPath(*resolved), std::ios::binary);
    std::string text;
    opened >> text;
    EXPECT_EQ(text, "dat");
}

TEST_F(DirectoryEnumerationTest, wildcardsMatchWithoutRegardToCase)
{
    EXPECT_EQ(entriesOf(joinPath(mTracks, "*.TXT")), (std::map<std::string, bool>{{"readme.txt", false}}));
    EXPECT_EQ(entriesOf(joinPath(mTracks, "?VAL")), (std::map<std::string, bool>{{"oval", true}}));
    // In Road Course the final star matches nothing, in readme.txt the first one does; oval begins
    // with another letter.
    EXPECT_EQ(entriesOf(joinPath(mTracks, "r*e*")),
              (std::map<std::string, bool>{{"Road Course", true}, {"readme.txt", false}}));
}

TEST_F(DirectoryEnumerationTest, directoryOfThePatternMatchesWithoutRegardToCase)
{
    const std::map<std::string, bool> entries = entriesOf(joinPath(mDirectory.pathOf("TRACKS"), "*"));
    EXPECT_EQ(entries.count("oval"), 1u);
    EXPECT_EQ(entries.count("readme.txt"), 1u);
}

TEST_F(DirectoryEnumerationTest, closeEndsTheEnumeration)
{
    DirectoryEnumeration enumeration(joinPath(mTracks, "*"));
    DirectoryEnumeration::Entry entry;
    ASSERT_TRUE(enumeration.next(entry));
    // Just one of five entries has been taken, so the false from next below is due to close and
    // not to running out. The second close shows that repeating it is allowed.
    enumeration.close();
    EXPECT_FALSE(enumeration.isOpen());
    EXPECT_FALSE(enumeration.next(entry));
    enumeration.close();
}

#ifndef _WIN32
TEST_F(DirectoryEnumerationTest, directoryThatCannotBeListedGivesTheSystemsReason)
{
    if (!unprivilegedWritesAreChecked())
        CORVANE_CANNOT_SET_UP("permissions are not enforced here");
    namespace fs = std::filesystem;
    // Root passes permission checks whatever the mode bits say, so the tree is handed over and the
    // listing runs unprivileged.
    giveToUnprivilegedUser(mDirectory.path());
    // Gives the owner access again even when the test leaves early. As a local it is destroyed
    // before the fixture's mDirectory.
    struct Restore {
        std::string path;
        ~Restore() { fs::permissions(path, fs::perms::owner_all); }
    } restore{mTracks};
    // Nothing at all, and search without reading.
    for (const fs::perms mode : {fs::perms::none, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec}) {
        fs::permissions(mTracks, mode);
        // Folds state, delivery and reason into one string: "not open", a single space because
        // next delivers nothing, then the system's text.
        const std::string seen = runUnprivileged([&] {
            DirectoryEnumeration enumeration(joinPath(mTracks, "*"));
            DirectoryEnumeration::Entry entry;
            return std::string(enumeration.isOpen() ? "open" : "not open") + (enumeration.next(entry) ? " entry " : " ") +
                   enumeration.error();
        });
        EXPECT_EQ(seen, "not open Permission denied") << int(mode);
    }
}
#endif

} // namespace
