/*
 * Checks where the content of a named file is taken from when a directory and an archive may both
 * hold it: a loose file that opens is preferred, the archive's member comes next, and an
 * XAssumption is raised when there is neither. The fixture writes a small archive into a temporary
 * directory, and the tests pass a loose path that is present, absent or dangling to
 * N2FileSource::find together with that archive.
 */
#include "archive/N2FileSource.h"

#include "foundation/XAssumption.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The seek makes the result independent of where an earlier read left the file. The buffer takes
// its full size first, because read writes through a raw pointer.
Bytes readAll(const Handle<SubFile>& file)
{
    Bytes bytes(file->size());
    file->seek(0);
    file->read(file->size(), bytes.data());
    return bytes;
}

class N2FileSourceTest : public testing::Test {
protected:
    N2FileSourceTest()
    {
        DatBuilder dat;
        dat.add("SUNNY.PCX", Bytes{1, 2, 3}).add("WALL.3DO", Bytes{4, 5});
        mArchive.reset(new DatFile(mDirectory.writeFile("oval.dat", dat.bytes()), false));
    }

    // Declared before the archive so that it is destroyed after it: the archive lets go of its
    // file before the directory is removed.
    TemporaryDirectory mDirectory;
    Handle<DatFile> mArchive;
};

TEST_F(N2FileSourceTest, aLooseFileThatOpensWinsOverTheMember)
{
    // The content differs from the member's {1, 2, 3}, so the bytes read show which of the two
    // sources was used.
    const std::string loose = mDirectory.writeFile("sunny.pcx", {9, 8});
    const N2FileSource source = N2FileSource::find(loose, *mArchive, "sunny.pcx");
    ASSERT_FALSE(source.loose.isEmpty());
    EXPECT_EQ(source.loosePath, loose);
    EXPECT_TRUE(source.member.isEmpty());
    EXPECT_EQ(readAll(source.loose), (Bytes{9, 8}));
}

TEST_F(N2FileSourceTest, withoutALooseFileThatOpensTheMemberOfTheNameServes)
{
    // No loose file of the name, or one that has gone since it was found.
    for (const std::optional<std::string>& loose : {std::optional<std::string>(), std::optional(mDirectory.pathOf("wall.3do"))}) {
        // The lower-case name finds the member stored as WALL.3DO, so the lookup in the archive
        // ignores case.
        const N2FileSource source = N2FileSource::find(loose, *mArchive, "wall.3do");
        EXPECT_TRUE(source.loose.isEmpty());
        EXPECT_TRUE(source.loosePath.empty());
        ASSERT_FALSE(source.member.isEmpty());
        EXPECT_EQ(source.member->fileName(), "WALL.3DO");
        EXPECT_EQ(readAll(source.member), (Bytes{4, 5}));
    }
}

TEST_F(N2FileSourceTest, neitherALooseFileNorAMemberRaisesSubfileNotFound)
{
    // The second path lies in an existing directory but was not written, so opening it fails just
    // as an absent path does.
    for (const std::optional<std::string>& loose : {std::optional<std::string>(), std::optional(mDirectory.pathOf("track.trk"))}) {
        EXPECT_EQ(errorText<XAssumption>([&] { N2FileSource::find(loose, *mArchive, "track.trk"); }),
            "A programming assumption was invalid: N2 subfile not found");
    }
}

} // namespace
