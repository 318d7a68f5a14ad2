/*
 * Checks how the current FileOperations classifies entries, reads them under a size limit and
 * tells file states apart. Each test plants real entries in a TemporaryDirectory and compares the
 * returned FileKind, bytes or FileIdentity with them. The tests on links, FIFOs and nanosecond
 * times use POSIX calls and are left out on Windows.
 */
#include "platform/FileOperations.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

TEST(FileOperationsTest, aRegularFileIsReadWhole)
{
    TemporaryDirectory directory;
    const std::string path = directory.writeFile("corvane.commit", std::vector<unsigned char>{'a', '\n', 0, 'b'});
    std::string bytes;
    // A limit equal to the file's four bytes is accepted; a limit of 3 further down throws instead
    // of returning shortened content. Reusing bytes shows that a missing file empties it.
    EXPECT_EQ(FileOperations::current().readEntry(path, bytes, 4), FileKind::Regular);
    EXPECT_EQ(bytes, std::string("a\n\0b", 4));
    EXPECT_EQ(FileOperations::current().readEntry(directory.pathOf("missing"), bytes, 4), FileKind::Missing);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(FileOperations::current().readEntry(directory.path(), bytes, 4), FileKind::Directory);
    EXPECT_THROW(FileOperations::current().readEntry(path, bytes, 3), std::system_error);
    EXPECT_EQ(FileOperations::current().entryKind(path), FileKind::Regular);
    EXPECT_EQ(FileOperations::current().entryKind(directory.pathOf("missing")), FileKind::Missing);
}

#ifndef _WIN32
TEST(FileOperationsTest, linksAndFifosAreNamedNotFollowedNorWaitedFor)
{
    TemporaryDirectory directory;
    directory.writeFile("target", std::vector<unsigned char>{'t'});
    // The relative target resolves from the link's own directory, so following it would give
    // Regular and "t" instead of Link and nothing.
    std::filesystem::create_symlink("target", directory.pathOf("link"));
    // Nothing writes to this FIFO, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo(directory.pathOf("fifo").c_str(), 0600), 0);
    const struct {
        const char* name;
        FileKind kind;
    } cases[] = {{"link", FileKind::Link}, {"fifo", FileKind::Fifo}, {"target", FileKind::Regular}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        EXPECT_EQ(FileOperations::current().entryKind(directory.pathOf(c.name)), c.kind);
        EXPECT_EQ(FileOperations::current().readEntry(directory.pathOf(c.name), bytes, 100), c.kind);
        EXPECT_EQ(bytes, c.kind == FileKind::Regular ? "t" : "");
    }
}

TEST(FileOperationsTest, anIdentityTellsTimesApartByTheNanosecond)
{
    TemporaryDirectory directory;
    const std::string path = directory.writeFile("oval.dat", std::vector<unsigned char>{1, 2, 3});
    // The first element is the access time, the second the modification time: 1000000000 seconds
    // and 123456789 nanoseconds make the 1000000000123456789 expected below. The later pair adds a
    // single nanosecond, which modified must show.
    const struct timespec times[2] = {{1000000000, 5}, {1000000000, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    const FileIdentity first = FileOperations::current().identityOf(path);
    EXPECT_EQ(first.modified, 1000000000123456789);
    EXPECT_EQ(first.size, 3u);
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(first.file, std::uint64_t(status.st_ino));
    EXPECT_EQ(first.changed, std::int64_t(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec);
    const struct timespec later[2] = {{1000000000, 5}, {1000000000, 123456790}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_EQ(FileOperations::current().identityOf(path).modified, 1000000000123456790);
    EXPECT_FALSE(FileOperations::current().identityOf(path) == first);
}
#endif

} // namespace
