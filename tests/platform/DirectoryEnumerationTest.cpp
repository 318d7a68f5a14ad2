#include "platform/DirectoryEnumeration.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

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

TEST_F(DirectoryEnumerationTest, missingDirectoryOrNoMatchDoesNotStart)
{
    for (const std::string& pattern : {joinPath(mDirectory.pathOf("nothere"), "*"), joinPath(mTracks, "*.dat")}) {
        DirectoryEnumeration enumeration(pattern);
        EXPECT_FALSE(enumeration.isOpen()) << pattern;
        DirectoryEnumeration::Entry entry;
        EXPECT_FALSE(enumeration.next(entry)) << pattern;
    }
}

TEST_F(DirectoryEnumerationTest, wildcardsMatchWithoutRegardToCase)
{
    EXPECT_EQ(entriesOf(joinPath(mTracks, "*.TXT")), (std::map<std::string, bool>{{"readme.txt", false}}));
    EXPECT_EQ(entriesOf(joinPath(mTracks, "?VAL")), (std::map<std::string, bool>{{"oval", true}}));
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
    enumeration.close();
    EXPECT_FALSE(enumeration.isOpen());
    EXPECT_FALSE(enumeration.next(entry));
    enumeration.close();
}

} // namespace
