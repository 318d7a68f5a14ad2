/*
 * Checks how a DirectoryPath turns a path into the full path of a directory and that directory's
 * last name. A path to a directory stands for itself; one to a file or to nothing stands for its
 * parent. The fixture lays out games/tracks/oval with one file in a temporary directory, and
 * tables of paths are run against it. Tests of relative paths first make games the current
 * directory, for as long as a CurrentDirectory object lives.
 */
#include "foundation/DirectoryPath.h"
#include "foundation/XAssumption.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/CurrentDirectory.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DirectoryPathTest : public testing::Test {
protected:
    void SetUp() override
    {
        mGames = mDirectory.makeDirectory("games");
        // Only the text is put together here; the folder itself is made along with oval on the
        // next line.
        mTracks = joinPath(mGames, "tracks");
        mOval = mDirectory.makeDirectory(joinPath(joinPath("games", "tracks"), "oval"));
        mDirectory.writeFile(joinPath(joinPath(joinPath("games", "tracks"), "oval"), "oval.dat"), {0, 0});
    }

    TemporaryDirectory mDirectory;
    std::string mGames;
    std::string mTracks;
    std::string mOval;
};

TEST_F(DirectoryPathTest, namesTheDirectoryItselfOrTheParentOfAFileOrMissingEntry)
{
    struct Case {
        std::string path;
        std::string name;
        std::string fullPath;
    };
    // Just the last component is dropped, and without asking whether the rest exists:
    // nothere/deeper gives nothere. A separator at the end does not show in the full path.
    const std::vector<Case> cases = {
        {mOval, "oval", mOval},
        {joinPath(mOval, "oval.dat"), "oval", mOval},
        {joinPath(mTracks, "nothere"), "tracks", mTracks},
        {joinPath(joinPath(mTracks, "nothere"), "deeper"), "nothere", joinPath(mTracks, "nothere")},
        {mOval + kPathSeparator, "oval", mOval},
    };
    for (const Case& c : cases) {
        const DirectoryPath directory(c.path);
        EXPECT_EQ(directory.name(), c.name) << c.path;
        EXPECT_EQ(directory.fullPath(), c.fullPath) << c.path;
    }
}

TEST_F(DirectoryPathTest, relativePathsAndDotExpandAgainstTheCurrentDirectory)
{
    const CurrentDirectory inside(mGames);
    struct Case {
        std::string path;
        std::string name;
        std::string fullPath;
    };
    // "tracks/../tracks/oval" is folded to the plain path, and a missing "nothere" falls back to
    // the current directory, its parent.
    const std::vector<Case> cases = {
        {".", "games", mGames},
        {"tracks", "tracks", mTracks},
        {joinPath(joinPath(joinPath("tracks", ".."), "tracks"), "oval"), "oval", mOval},
        {"nothere", "games", mGames},
    };
    for (const Case& c : cases) {
        const DirectoryPath directory(c.path);
        EXPECT_EQ(directory.name(), c.name) << c.path;
        EXPECT_EQ(directory.fullPath(), c.fullPath) << c.path;
    }
}

TEST_F(DirectoryPathTest, missingEntryAtTheRootNamesTheRoot)
{
    // The text up to and including the first separator: "/" on POSIX, a drive such as "C:\" on
    // Windows.
    const std::string root = mOval.substr(0, mOval.find(kPathSeparator) + 1);
    // The temporary directory's own last name makes it unlikely that the entry exists at the root.
    const std::string unique = mDirectory.path().substr(mDirectory.path().find_last_of(kPathSeparator) + 1);
    const DirectoryPath directory(root + unique + "-nothere");
    EXPECT_EQ(directory.fullPath(), root);
    // A root has no last component, so its name is empty.
    EXPECT_EQ(directory.name(), "");
}

TEST_F(DirectoryPathTest, directoryIsRecognisedWhateverTheCaseOfItsName)
{
    // On disk the folders are tracks and oval. Where the file system heeds case, an exact lookup
    // would miss and give the parent TRACKS; the result must be the directory itself, spelled as
    // given.
    const DirectoryPath directory(joinPath(joinPath(mGames, "TRACKS"), "Oval"));
    EXPECT_EQ(directory.name(), "Oval");
    EXPECT_EQ(directory.fullPath(), joinPath(joinPath(mGames, "TRACKS"), "Oval"));
}

TEST_F(DirectoryPathTest, directoryOfFourHundredCharactersOrMoreIsNamedLikeAnyOther)
{
    // Past the 260 characters of the old narrow Windows calls, in components
    // a file system takes.
    std::string relative = joinPath(joinPath("games", "tracks"), "oval");
    // Each round adds a component of 100 characters, so the length is reached however short the
    // temporary directory's path is.
    while (mDirectory.pathOf(relative).size() < 400)
        relative = joinPath(relative, std::string(100, 'd'));
    const std::string deep = mDirectory.makeDirectory(joinPath(relative, "Deep Oval"));
    ASSERT_GE(deep.size(), 400u);
    for (const std::string& path : {deep, joinPath(deep, "deep.dat"), deep + kPathSeparator}) {
        const DirectoryPath directory(path);
        EXPECT_EQ(directory.name(), "Deep Oval") << path;
        EXPECT_EQ(directory.fullPath(), deep) << path;
    }
}

TEST_F(DirectoryPathTest, emptyPathRaisesAssumption)
{
    EXPECT_EQ(errorText<XAssumption>([&] { DirectoryPath directory(""); }),
        "A programming assumption was invalid: GetFullPathName failed");
    // Saying that the path is a known directory does not excuse an empty one: both constructors
    // raise the same error.
    EXPECT_EQ(errorText<XAssumption>([&] { DirectoryPath directory("", DirectoryPath::KnownDirectory()); }),
        "A programming assumption was invalid: GetFullPathName failed");
}

TEST_F(DirectoryPathTest, knownDirectoryIsNamedAsTheSystemWouldHaveSaidIt)
{
    const CurrentDirectory inside(mGames);
    // Each of these does name a directory, which is what KnownDirectory states, so both
    // constructors have to agree.
    const std::vector<std::string> directories = {
        mOval, mOval + kPathSeparator, joinPath(joinPath(mGames, "TRACKS"), "Oval"), ".", "tracks",
        joinPath(joinPath(joinPath("tracks", ".."), "tracks"), "oval"),
    };
    for (const std::string& path : directories) {
        const DirectoryPath asked(path);
        const DirectoryPath known(path, DirectoryPath::KnownDirectory());
        EXPECT_EQ(known.name(), asked.name()) << path;
        EXPECT_EQ(known.fullPath(), asked.fullPath()) << path;
    }
}

TEST_F(DirectoryPathTest, isACopyableValue)
{
    const DirectoryPath original(mOval);
    DirectoryPath copy = original;
    EXPECT_EQ(copy.fullPath(), mOval);
    // Assigning to the copy must not reach the original, checked below.
    copy = DirectoryPath(mTracks);
    EXPECT_EQ(copy.name(), "tracks");
    EXPECT_EQ(original.name(), "oval");
}

} // namespace
