/*
 * Checks a FileStream, which reads and writes at given offsets and keeps its file open no longer
 * than needed. Once closed, it opens the file again for an operation, makes sure that it is still
 * the same unchanged file, and closes it afterwards unless a Hold is in force. Reads may be served
 * from a buffer in memory, which has to show the stream's own writes. Further tests cover what is
 * refused: writes through a read-only stream, missing files, directories, lacking permission and
 * things that are no regular file. Counts of open files show that none is left open.
 */
#include "foundation/FileStream.h"
#include "foundation/SubFile.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileWrite.h"
#include "foundation/XGeneral.h"
#include "tests/fixtures/Bytes.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/TemporaryDirectory.h"
#include "tests/fixtures/Unprivileged.h"
#include "tests/support/OpenFileCount.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// A failed read is reported with its offset but does not stop the test; the caller then compares
// whatever the vector holds, zeros at the start.
std::vector<unsigned char> readAt(FileStream& stream, std::uint64_t offset, std::size_t count)
{
    std::vector<unsigned char> bytes(count);
    EXPECT_TRUE(stream.read(offset, count, bytes.data())) << offset;
    return bytes;
}

class FileStreamTest : public testing::Test {
protected:
    TemporaryDirectory mDirectory;
};

TEST_F(FileStreamTest, isOpenFromItsOpeningToCloseThenOnlyWhileAnOperationOrAHoldNeedsIt)
{
    const std::string path = mDirectory.writeFile("arch.dat", counting(30));
    const std::size_t before = openFileCount();
    // A Hold is made from a Handle, so a stream that is to be held is created through one.
    const Handle<FileStream> stream(new FileStream(path, FileStream::Access::Read));
    EXPECT_TRUE(stream->isOpen());
    EXPECT_EQ(openFileCount(), before + 1);
    stream->close();
    EXPECT_FALSE(stream->isOpen());
    EXPECT_EQ(openFileCount(), before);

    // counting(30) puts the value i at offset i, so three bytes from offset 4 are counting(3, 4):
    // 4, 5, 6.
    EXPECT_EQ(readAt(*stream, 4, 3), counting(3, 4));
    EXPECT_FALSE(stream->isOpen());
    {
        // A hold does not open the file by itself. The first read under it does, and the file then
        // stays open.
        const FileStream::Hold hold(stream);
        EXPECT_FALSE(stream->isOpen());
        EXPECT_EQ(readAt(*stream, 20, 2), counting(2, 20));
        EXPECT_TRUE(stream->isOpen());
        {
            // Holds nest: the end of the inner one must not close a file that the outer one still
            // needs.
            const FileStream::Hold inner(stream);
        }
        EXPECT_TRUE(stream->isOpen());
        // Held, a close waits for the hold.
        stream->close();
        EXPECT_TRUE(stream->isOpen());
    }
    EXPECT_FALSE(stream->isOpen());
    EXPECT_EQ(openFileCount(), before);

    // A hold ending closes a stream still open from its opening, too.
    const Handle<FileStream> fresh(new FileStream(path, FileStream::Access::ReadWrite));
    {
        const FileStream::Hold hold(fresh);
    }
    EXPECT_FALSE(fresh->isOpen());
    EXPECT_EQ(openFileCount(), before);
}

TEST_F(FileStreamTest, reopeningRefusesAFileThatChangedOrWent)
{
    // Two writes may fall within one tick of the file system's clock, so the time is set a second
    // later to make sure that it differs.
    const auto rewrite = [&](const std::string& path, const std::vector<unsigned char>& bytes) {
        const fs::file_time_type then = fs::last_write_time(path);
        mDirectory.writeFile("arch.dat", bytes);
        fs::last_write_time(path, then + std::chrono::seconds(1));
    };
    const struct {
        const char* what;
        std::function<void(const std::string&)> change;
        // Picks the expected text: a missing file is an error of opening, not a change.
        bool gone;
    } cases[] = {
        {"rewritten in place, same length", [&](const std::string& path) { rewrite(path, counting(30, 100)); }, false},
        {"grown", [&](const std::string& path) { rewrite(path, counting(40)); }, false},
        {"replaced by another file of the same length and time",
         [&](const std::string& path) {
             // The other file gets the same length and time before it takes the path over, so
             // neither of the two can give the exchange away.
             const fs::file_time_type then = fs::last_write_time(path);
             const std::string other = mDirectory.writeFile("other.dat", counting(30, 50));
             fs::last_write_time(other, then);
             fs::rename(other, path);
         },
         false},
        {"removed", [](const std::string& path) { fs::remove(path); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = mDirectory.writeFile("arch.dat", counting(30));
        // Opened for writing too, so that the write below is refused because of the change and not
        // for lack of access.
        FileStream stream(path, FileStream::Access::ReadWrite);
        EXPECT_EQ(readAt(stream, 0, 4), counting(4));
        stream.close();
        c.change(path);
        unsigned char byte = 0xEE;
        const std::string expected
            = c.gone ? "Couldn't open file " + path : "The file " + path + " has changed since it was read";
        EXPECT_EQ(errorText([&] { stream.read(10, 1, &byte); }), expected);
        EXPECT_EQ(errorText([&] { stream.write(10, 1, &byte); }), expected);
        // The refused read must not have touched the caller's buffer.
        EXPECT_EQ(byte, 0xEE);
        EXPECT_FALSE(stream.isOpen());
    }
}

TEST_F(FileStreamTest, itsOwnWritesAreNoChange)
{
    const std::string path = mDirectory.writeFile("arch.dat", counting(30));
    for (const FileStream::Access access : {FileStream::Access::ReadWrite}) {
        SCOPED_TRACE(int(access));
        mDirectory.writeFile("arch.dat", counting(30));
        FileStream stream(path, access);
        stream.close();
        const unsigned char patch[2] = {0xA0, 0xA1};
        // The stream is closed, so this write opens the file for itself. It alters the file, and
        // the read that follows must not take that for a change made by someone else.
        ASSERT_TRUE(stream.write(5, 2, patch));
        EXPECT_FALSE(stream.isOpen());
        EXPECT_EQ(readAt(stream, 4, 4), std::vector<unsigned char>({4, 0xA0, 0xA1, 7}));
        // A write past the end grows the file, and the stream knows it.
        ASSERT_TRUE(stream.write(30, 2, patch));
        // The two bytes at offset 30 lie just behind the 30 there were, which makes 32. The next
        // reopening has to expect the new length.
        EXPECT_EQ(stream.length(), 32u);
        EXPECT_EQ(readAt(stream, 29, 3), std::vector<unsigned char>({29, 0xA0, 0xA1}));
    }
}

TEST_F(FileStreamTest, readsFromMemoryOnlyWhatTheLastFillBroughtAndSeesItsOwnWrites)
{
    // Longer than the buffer, and no byte value repeats within 251 bytes.
    std::vector<unsigned char> bytes(20000);
    // A period of 251 shares no factor with a power of two, so data shifted by a block shows up:
    // offset 4096 holds 80, not 0.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i % 251);
    const std::string path = mDirectory.writeFile("arch.dat", bytes);
    const Handle<FileStream> stream(new FileStream(path, FileStream::Access::ReadWrite));
    EXPECT_EQ(stream->buffered(0), 0u);

    EXPECT_EQ(readAt(*stream, 100, 2), std::vector<unsigned char>({100, 101}));
    // buffered counts the bytes in memory from an offset to the end of the fill: all of them at
    // 100, where the read began, 1 at the last byte, and 0 on either side.
    const std::size_t filled = stream->buffered(100);
    ASSERT_GT(filled, 2u);
    EXPECT_EQ(stream->buffered(99), 0u);
    EXPECT_EQ(stream->buffered(100 + filled - 1), 1u);
    EXPECT_EQ(stream->buffered(100 + filled), 0u);

    // Across the end of what was brought: from the file, not the buffer.
    const std::uint64_t edge = 100 + filled - 3;
    // The read begins 3 bytes before the end of the fill and asks for 6, so half of it lies
    // outside.
    EXPECT_EQ(readAt(*stream, edge, 6), std::vector<unsigned char>(bytes.begin() + edge, bytes.begin() + edge + 6));
    // Back inside an earlier fill.
    EXPECT_EQ(readAt(*stream, 102, 2), std::vector<unsigned char>({102, 103}));

    // A write inside what is in memory is what the next read there gives.
    const unsigned char patch[2] = {0xF0, 0xF1};
    // This read comes first so that the bytes around 300 are in memory when the write changes
    // them.
    EXPECT_EQ(readAt(*stream, 300, 1), std::vector<unsigned char>({bytes[300]}));
    ASSERT_TRUE(stream->write(301, 2, patch));
    EXPECT_EQ(readAt(*stream, 300, 4), std::vector<unsigned char>({bytes[300], 0xF0, 0xF1, bytes[303]}));

    // A read longer than the buffer, and one past the end of the file.
    EXPECT_EQ(readAt(*stream, 1000, 12000), std::vector<unsigned char>(bytes.begin() + 1000, bytes.begin() + 13000));
    std::vector<unsigned char> tail(10, 0xEE);
    // Only 5 bytes are left at 19995, and a read of 10 fails as a whole instead of reporting a
    // short count.
    EXPECT_FALSE(stream->read(19995, 10, tail.data()));

    // Closed, nothing is kept in memory.
    stream->close();
    EXPECT_EQ(stream->buffered(300), 0u);
    // With the buffer gone this comes from the file, which shows that the write reached the disk
    // and not just the memory.
    EXPECT_EQ(readAt(*stream, 300, 4), std::vector<unsigned char>({bytes[300], 0xF0, 0xF1, bytes[303]}));
}

TEST_F(FileStreamTest, readOnlyStreamWritesNothing)
{
    const std::string path = mDirectory.writeFile("arch.dat", counting(8));
    {
        FileStream stream(path, FileStream::Access::Read);
        const unsigned char patch = 0xFF;
        // The refusal is a false result, not an exception, and it is the same once the stream is
        // closed: opening the file again must not widen the access.
        EXPECT_FALSE(stream.write(0, 1, &patch));
        stream.close();
        EXPECT_FALSE(stream.write(0, 1, &patch));
        EXPECT_FALSE(stream.isOpen());
    }
    EXPECT_EQ(mDirectory.readFile("arch.dat"), counting(8));
}

TEST_F(FileStreamTest, missingFileIsAnOpenErrorWithThePathAsGiven)
{
    const std::string path = mDirectory.pathOf("nothere.dat");
    // The text carries the path as the caller gave it, and ReadWrite must not create the missing
    // file.
    for (const FileStream::Access access : {FileStream::Access::Read, FileStream::Access::ReadWrite})
        EXPECT_EQ(errorText<XFileOpen>([&] { FileStream stream(path, access); }), "Couldn't open file " + path);
    // A directory is no file to open either.
    const std::string directory = mDirectory.makeDirectory("folder.dat");
    // POSIX lets a directory be opened for reading, so a successful open is not enough to tell
    // that there is a file.
    EXPECT_EQ(errorText<XFileOpen>([&] { FileStream stream(directory, FileStream::Access::Read); }),
              "Couldn't open file " + directory);
}

#ifndef _WIN32
TEST_F(FileStreamTest, readingNeverNeedsWritePermissionAndAWriteThatCannotHappenIsRefused)
{
    // Permission bits do not hold root back, so the steps below run as an unprivileged user. Where
    // that cannot be had, the test stops here instead of passing without having checked anything.
    ASSERT_TRUE(unprivilegedWritesAreChecked());
    const std::string path = mDirectory.writeFile("arch.dat", counting(8));
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    giveToUnprivilegedUser(mDirectory.path());
    // The steps note their outcomes in a text, which the test compares as a whole once it is
    // handed back. One word stands for each step in order, and the error of the ReadWrite opening
    // comes last.
    const std::string outcome = runUnprivileged([&] {
        std::string text;
        for (const FileStream::Access access : {FileStream::Access::Read}) {
            FileStream stream(path, access);
            unsigned char bytes[2] = {};
            text += stream.read(6, 2, bytes) && bytes[0] == 6 && bytes[1] == 7 ? "read;" : "not read;";
            text += stream.write(0, 2, bytes) ? "written;" : "not written;";
            stream.close();
            // Closed, the stream has to open the file again for this write, and still refuses it
            // without raising.
            text += stream.write(0, 2, bytes) ? "written;" : "not written;";
            text += stream.read(0, 2, bytes) && bytes[0] == 0 ? "read;" : "not read;";
        }
        text += errorText([&] { FileStream stream(path, FileStream::Access::ReadWrite); });
        return text;
    });
    EXPECT_EQ(outcome, "read;not written;not written;read;Couldn't open file " + path);
    EXPECT_EQ(mDirectory.readFile("arch.dat"), counting(8));
}

/// A named pipe, a device and a socket: what a track's name may stand for
/// that is no regular file. Each is refused at once, never read.
TEST_F(FileStreamTest, fifoDeviceAndSocketAreRefusedAtOnceWithTheirKind)
{
    const std::string fifo = mDirectory.pathOf("pipe.dat");
    // A plain open for reading waits on a FIFO until a writer comes, and there is none here, so a
    // stream that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = mDirectory.pathOf("sock.dat");
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short array of fixed size. A strictly smaller path leaves room for the closing
    // zero, which the zeroed address already holds.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what makes the socket's entry in the file system; nobody needs to listen on it.
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const struct {
        std::string path;
        const char* kind;
    } cases[] = {{fifo, "a FIFO"}, {"/dev/null", "a device"}, {"/dev/zero", "a device"}, {socketPath, "a socket"}};
    const std::size_t before = openFileCount();
    for (const auto& c : cases) {
        const std::string expected = c.path + " is " + c.kind + ", not a regular file";
        for (const FileStream::Access access :
             {FileStream::Access::Read, FileStream::Access::ReadWrite})
            EXPECT_EQ(errorText<XGeneral>([&] { FileStream stream(c.path, access); }), expected) << int(access);
        // A SubFile opened by path has to give the same refusal as the stream.
        EXPECT_EQ(errorText<XGeneral>([&] { SubFile file(c.path, FileStream::Access::Read); }), expected);
    }
    // The listening socket was open before the first count, so it stands in both; a difference
    // would be a file left open by a refused opening.
    EXPECT_EQ(openFileCount(), before);
    ::close(listening);
}
#endif

} // namespace
