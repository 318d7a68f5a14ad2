/*
 * Checks how a path is expanded to a full one together with its last component. Expected paths are
 * built from the temporary directory, which the tests of relative paths first make the current
 * directory. They cover folding of dots, doubled and trailing separators, lengths beyond the usual
 * system limits, and the root, whose separator has to stay.
 */
#include "platform/FullPath.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/CurrentDirectory.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

namespace {

// Joins the parts from left to right. The first is taken as it is, so no separator comes before
// it: "a", "..", "d" gives a/../d where '/' separates.
std::string joined(std::initializer_list<std::string> parts)
{
    std::string path;
    for (const std::string& part : parts)
        path = path.empty() ? part : joinPath(path, part);
    return path;
}

class FullPathTest : public testing::Test {
protected:
    TemporaryDirectory mDirectory;
};

TEST_F(FullPathTest, absolutePathExpandsToItselfWithItsLastComponent)
{
    const std::string path = mDirectory.pathOf("x.3do");
    const std::optional<FullPath> full = expandFullPath(path);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->path, path);
    EXPECT_EQ(full->lastComponent, "x.3do");
}

TEST_F(FullPathTest, relativePathsExpandAgainstTheCurrentDirectoryFoldingDots)
{
    const CurrentDirectory inside(mDirectory.path());
    struct Case {
        std::string path;
        std::string expected;
        std::string last;
    };
    const std::string base = mDirectory.path();
    // The current directory's own name, which "." must give as its last component. It also lets a
    // case climb out of the directory and come back in.
    const std::string baseName = base.substr(base.find_last_of(kPathSeparator) + 1);
    // In the fourth case a/.. folds away, the second ".." climbs above base, baseName leads back
    // into it, and d is left below base. In the last case the trailing separator stays in the
    // path, so the last component is empty.
    const std::vector<Case> cases = {
        {"oval", joined({base, "oval"}), "oval"},
        {".", base, baseName},
        {joined({"a", ".", "b", "..", "c.pcx"}), joined({base, "a", "c.pcx"}), "c.pcx"},
        {joined({"a", "..", "..", baseName, "d"}), joined({base, "d"}), "d"},
#ifdef _WIN32
        {"a/b.mip", joined({base, "a", "b.mip"}), "b.mip"},
#else
        // A name of this system: only '/' separates.
        {"a\\b.mip", joined({base, "a\\b.mip"}), "a\\b.mip"},
        {"x\\..\\y", joined({base, "x\\..\\y"}), "x\\..\\y"},
#endif
        {std::string("a") + kPathSeparator + kPathSeparator + "b", joined({base, "a", "b"}), "b"},
        {std::string("sub") + kPathSeparator, joined({base, "sub"}) + kPathSeparator, ""},
    };
    for (const Case& c : cases) {
        const std::optional<FullPath> full = expandFullPath(c.path);
        ASSERT_TRUE(full) << c.path;
        EXPECT_EQ(full->path, c.expected) << c.path;
        EXPECT_EQ(full->lastComponent, c.last) << c.path;
    }
}

TEST_F(FullPathTest, expansionsHaveNoLengthLimitOfTheirOwn)
{
    const CurrentDirectory inside(mDirectory.path());
    // 200 + 1 + 200 + 1 + 8 makes 410 characters before the directory is put in front, already
    // beyond the 260 of MAX_PATH on Windows.
    const std::string parts = joined({std::string(200, 'a'), std::string(200, 'b'), "oval.dat"});
    const std::optional<FullPath> relative = expandFullPath(parts);
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->path, mDirectory.pathOf(parts));
    EXPECT_EQ(relative->lastComponent, "oval.dat");
    const std::optional<FullPath> absolute = expandFullPath(mDirectory.pathOf(std::string(300, 'n')));
    ASSERT_TRUE(absolute);
    EXPECT_EQ(absolute->path, mDirectory.pathOf(std::string(300, 'n')));
    // A long path folds to a short one as any other does.
    const std::optional<FullPath> folded = expandFullPath(joined({std::string(300, 'n'), "..", "short"}));
    ASSERT_TRUE(folded);
    EXPECT_EQ(folded->path, mDirectory.pathOf("short"));
    EXPECT_EQ(folded->lastComponent, "short");
}

#ifndef _WIN32
TEST_F(FullPathTest, relativePathExpandsInACurrentDirectoryDeeperThanFourThousandBytes)
{
    // Made and left one step at a time: paths this long are refused whole.
    const std::string step(200, 'd');
    const CurrentDirectory inside(mDirectory.path());
    std::string expected = mDirectory.path();
    int depth = 0;
    // Each step adds 201 bytes, and the loop ends with the first path above 5000, beyond the 4096
    // bytes of PATH_MAX on Linux. depth counts the steps to be undone.
    for (; expected.size() <= 5000; ++depth) {
        ASSERT_EQ(::mkdir(step.c_str(), 0700), 0);
        ASSERT_EQ(::chdir(step.c_str()), 0);
        expected += '/' + step;
    }
    // Expanded while still in the deepest directory, but checked only after the way back up: a
    // failed assertion here would return and leave the directories behind.
    const std::optional<FullPath> full = expandFullPath("oval.dat");
    for (; depth > 0; --depth) {
        EXPECT_EQ(::chdir(".."), 0);
        EXPECT_EQ(::rmdir(step.c_str()), 0);
    }
    ASSERT_TRUE(full);
    EXPECT_EQ(full->path, expected + "/oval.dat");
    EXPECT_EQ(full->lastComponent, "oval.dat");
}
#endif

TEST_F(FullPathTest, emptyPathFails)
{
    EXPECT_FALSE(expandFullPath(""));
}

TEST_F(FullPathTest, trailingSeparatorIsDroppedUnlessItIsTheRoot)
{
    const std::string path = mDirectory.pathOf("oval");
    const FullPath trimmed = withoutTrailingSeparator(*expandFullPath(path + kPathSeparator));
    EXPECT_EQ(trimmed.path, path);
    EXPECT_EQ(trimmed.lastComponent, "oval");

    // Everything up to and including the first separator: "/" where paths begin with it, or "C:\"
    // for a path on a Windows drive.
    const std::string root = path.substr(0, path.find(kPathSeparator) + 1);
    const std::optional<FullPath> full = expandFullPath(root);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->path, root);
    EXPECT_EQ(full->lastComponent, "");
    EXPECT_EQ(withoutTrailingSeparator(*full).path, root);
}

} // namespace
