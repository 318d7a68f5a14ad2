/*
 * Checks that a folder's id belongs to the folder itself, not to the spelling of its path or to
 * what lies in it. Ids that must exist are taken through idOf, which reports the path when a
 * lookup fails, so that the tests can compare ids directly. The last test calls the lookup itself,
 * since it expects a refusal.
 */
#include "platform/FolderId.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FolderIdTest : public testing::Test {
protected:
    FolderId idOf(const std::string& path)
    {
        FolderId id;
        EXPECT_TRUE(FolderId::of(path, id)) << path;
        return id;
    }

    TemporaryDirectory mDirectory;
};

TEST_F(FolderIdTest, everySpellingOfAFolderGivesItsIdAndOtherFoldersOthers)
{
    const std::string folder = mDirectory.makeDirectory("Game");
    const FolderId id = idOf(folder);
    // The third spelling goes down into tracks and back up, so tracks is made on the way; the
    // check against the subfolder's own id below relies on it too.
    const std::string spellings[] = {
        folder + kPathSeparator,
        joinPath(joinPath(folder, "."), ""),
        joinPath(joinPath(mDirectory.makeDirectory(joinPath("Game", "tracks")), ".."), ""),
    };
    for (const std::string& spelling : spellings)
        EXPECT_EQ(idOf(spelling), id) << spelling;
#ifdef _WIN32
    // Names match without regard to letter case there.
    EXPECT_EQ(idOf(mDirectory.pathOf("GAME")), id);
#endif
    EXPECT_NE(idOf(mDirectory.makeDirectory("Other")), id);
    EXPECT_NE(idOf(joinPath(folder, "tracks")), id);
}

TEST_F(FolderIdTest, aFolderKeepsItsIdAsItsContentsChange)
{
    const std::string folder = mDirectory.makeDirectory("Game");
    const FolderId before = idOf(folder);
    mDirectory.writeFile(joinPath("Game", "notes.txt"), {1, 2, 3});
    mDirectory.makeDirectory(joinPath("Game", "tracks"));
    EXPECT_EQ(idOf(folder), before);
}

TEST_F(FolderIdTest, noFolderNoFileAndNoPathGiveNoIdAndLeaveItAsItWas)
{
    const std::string file = mDirectory.writeFile("plain.txt", {1});
    // Set to values of its own, so that a failed lookup which cleared or overwrote the id would
    // show.
    const FolderId unset{7, 9};
    for (const std::string& path : {mDirectory.pathOf("missing"), file, std::string()}) {
        FolderId id = unset;
        EXPECT_FALSE(FolderId::of(path, id)) << path;
        EXPECT_EQ(id, unset) << path;
    }
}

} // namespace
