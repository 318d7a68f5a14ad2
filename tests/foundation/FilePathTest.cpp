/*
 * Checks how a FilePath expands a path to a full one and splits the last component into base name
 * and extension. None of the files named here is created, as the class has to work for files yet
 * to be written. Relative paths are tried with a temporary directory as the current one, and an
 * empty path raises XAssumption.
 */
#include "foundation/FilePath.h"
#include "foundation/XAssumption.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/CurrentDirectory.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FilePathTest, splitsTheExpandedNameOfAFileThatNeedNotExist)
{
    const TemporaryDirectory directory;
    struct Case {
        std::string name;
        std::string baseName;
        std::string extension;
    };
    // The last dot divides, so a.b.pcx gives "a.b" and "pcx". The extension comes without its dot
    // and is empty where the name has none.
    const std::vector<Case> cases = {
        {"TEX.MIP", "TEX", "MIP"},
        {"readme", "readme", ""},
        {"a.b.pcx", "a.b", "pcx"},
        {"x.3do", "x", "3do"},
    };
    for (const Case& c : cases) {
        const FilePath file(directory.pathOf(c.name));
        EXPECT_EQ(file.fullPath(), directory.pathOf(c.name));
        EXPECT_EQ(file.fileName(), c.name);
        EXPECT_EQ(file.baseName(), c.baseName);
        EXPECT_EQ(file.extension(), c.extension);
    }
}

TEST(FilePathTest, relativePathsExpandAgainstTheCurrentDirectory)
{
    const TemporaryDirectory directory;
    const CurrentDirectory inside(directory.path());
    // The ".." is folded away although there is no folder sub on disk.
    const FilePath up(joinPath(joinPath("sub", ".."), "oval.dat"));
    EXPECT_EQ(up.fullPath(), directory.pathOf("oval.dat"));
    EXPECT_EQ(up.fileName(), "oval.dat");

#ifdef _WIN32
    // Either separator divides components on Windows.
    const FilePath other("sub/SUNNY.PCX");
    EXPECT_EQ(other.fullPath(), joinPath(directory.pathOf("sub"), "SUNNY.PCX"));
    EXPECT_EQ(other.fileName(), "SUNNY.PCX");
    EXPECT_EQ(other.baseName(), "SUNNY");
    EXPECT_EQ(other.extension(), "PCX");
#else
    // Elsewhere only '/' does: a '\\' is part of the name.
    const FilePath other("sub\\SUNNY.PCX");
    EXPECT_EQ(other.fullPath(), directory.pathOf("sub\\SUNNY.PCX"));
    EXPECT_EQ(other.fileName(), "sub\\SUNNY.PCX");
    EXPECT_EQ(other.baseName(), "sub\\SUNNY");
    EXPECT_EQ(other.extension(), "PCX");
#endif
}

TEST(FilePathTest, pathOfAnyLengthSplitsAndOnlyAnEmptyOneRaises)
{
    const TemporaryDirectory directory;
    // The two folder names alone come to 400 characters, well past the 260 of the old Windows
    // limit, and neither folder exists.
    const std::string deep = directory.pathOf(joinPath(std::string(200, 'a'), std::string(200, 'b')));
    const FilePath file(joinPath(deep, "SUNNY.PCX"));
    EXPECT_EQ(file.fullPath(), joinPath(deep, "SUNNY.PCX"));
    EXPECT_EQ(file.fileName(), "SUNNY.PCX");
    EXPECT_EQ(file.baseName(), "SUNNY");
    EXPECT_EQ(file.extension(), "PCX");
    EXPECT_EQ(errorText<XAssumption>([&] { FilePath empty(""); }),
        "A programming assumption was invalid: GetFullPathName failed");
}

} // namespace
