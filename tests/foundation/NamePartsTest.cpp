/*
 * Runs tables of names through splitName and splitPath and compares the file name, base name and
 * extension they return. Both cut off the directory first and then split the rest at its last dot,
 * so a dot in a folder name has no effect. They differ in which characters count as separators.
 */
#include "foundation/NameParts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NameCase {
    std::string name;
    std::string fileName;
    std::string baseName;
    std::string extension;
};

TEST(NamePartsTest, splitsAtLastSeparatorOfEitherKindThenAtLastDot)
{
    // The dot belongs to neither part: "name." has an empty extension and ".pcx" an empty base
    // name. A trailing separator leaves all three parts empty.
    const std::vector<NameCase> cases = {
        {"TEX.MIP", "TEX.MIP", "TEX", "MIP"},
        {"readme", "readme", "readme", ""},
        {"a.b.pcx", "a.b.pcx", "a.b", "pcx"},
        {"C:\\games\\x.3do", "x.3do", "x", "3do"},
        {"tracks/oval/OVAL.DAT", "OVAL.DAT", "OVAL", "DAT"},
        {"..\\..\\evil.pcx", "evil.pcx", "evil", "pcx"},
        {"../up/evil.mip", "evil.mip", "evil", "mip"},
        {"mixed/dir\\name.srb", "name.srb", "name", "srb"},
        {"dir.d\\readme", "readme", "readme", ""},
        {"name.", "name.", "name", ""},
        {".pcx", ".pcx", "", "pcx"},
        {"dir\\", "", "", ""},
        {"", "", "", ""},
    };
    for (const NameCase& c : cases) {
        const NameParts parts = splitName(c.name);
        EXPECT_EQ(parts.fileName, c.fileName) << c.name;
        EXPECT_EQ(parts.baseName, c.baseName) << c.name;
        EXPECT_EQ(parts.extension, c.extension) << c.name;
    }
}

// Outside Windows a backslash is an ordinary character, so "dir.d\readme" is a single file name,
// and its last dot gives the base "dir" and the extension "d\readme".
TEST(NamePartsTest, pathsSplitOnlyAtTheSystemsOwnSeparators)
{
    const std::vector<NameCase> cases = {
        {"tracks/oval/OVAL.DAT", "OVAL.DAT", "OVAL", "DAT"},
#ifdef _WIN32
        {"C:\\games\\a\\b.dat", "b.dat", "b", "dat"},
        {"mixed/dir\\name.srb", "name.srb", "name", "srb"},
#else
        // A folder "a\b" and its archive "a\b.dat": one name each.
        {"/games/tracks/a\\b/a\\b.dat", "a\\b.dat", "a\\b", "dat"},
        {"dir.d\\readme", "dir.d\\readme", "dir", "d\\readme"},
#endif
        {"dir/", "", "", ""},
    };
    for (const NameCase& c : cases) {
        const NameParts parts = splitPath(c.name);
        EXPECT_EQ(parts.fileName, c.fileName) << c.name;
        EXPECT_EQ(parts.baseName, c.baseName) << c.name;
        EXPECT_EQ(parts.extension, c.extension) << c.name;
    }
}

} // namespace
