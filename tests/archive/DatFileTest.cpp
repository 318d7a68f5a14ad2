/*
 * Checks how DatFile opens an archive, finds members by name and hands out windows that read and
 * write inside it. A test describes an archive with DatBuilder, may damage its entries, writes the
 * bytes into a temporary directory and opens that file. What comes back is compared with the
 * builder's own entries, and after writes the file on disk is compared with the builder's bytes,
 * patched where the write should fall. The windows share one stream, so several tests switch
 * between members or provoke a failure and then read again. Archives are closed before the file is
 * read back.
 */
#include "archive/DatFile.h"

#include "foundation/XAssumption.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileWrite.h"
#include "tests/fixtures/Bytes.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/TemporaryDirectory.h"
#include "tests/fixtures/Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Reads a member from its start whatever was done before: the window remembers its position, so
// without the seek a second call would begin where the last read or write ended.
Bytes readAll(const Handle<SubFile>& member)
{
    Bytes bytes(member->size());
    member->seek(0);
    member->read(member->size(), bytes.data());
    return bytes;
}

#ifdef _WIN32
/// Marks the file read-only; false when this process may write it anyway
/// (as the superuser may), so a test of the refusal means nothing.
bool makeReadOnly(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Opening for both input and output neither creates nor empties the file, so the probe keeps
    // the bytes that the test compares at the end. It closes on return, which the caller needs: a
    // handle that shares reading alone cannot be opened while another still has write access.
    std::fstream probe(path, std::ios::in | std::ios::out | std::ios::binary);
    return !probe.is_open();
}

void makeWritable(const std::string& path)
{
    // Windows keeps a single read-only mark rather than separate write bits, so giving back the
    // owner's bit is enough.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}
#endif

/// A name for findMember, and the index of the member it must find; -1: none.
struct FindCase {
    const char* name;
    int member;
};

// Compares the result for each name with the handle that member() gives for the index. The array
// comes by reference, so its length N is deduced and the loop covers the whole table.
template <std::size_t N>
void expectFinds(const DatFile& dat, const FindCase (&cases)[N])
{
    for (const FindCase& c : cases) {
        const Handle<SubFile> found = dat.findMember(c.name);
        // The sign is tested before the cast: -1 as an unsigned index would be 4294967295, and
        // member() would raise its range error.
        if (c.member < 0)
            EXPECT_TRUE(found.isEmpty()) << c.name;
        else
            EXPECT_TRUE(found == dat.member(std::uint32_t(c.member))) << c.name;
    }
}

class DatFileTest : public testing::Test {
protected:
    /// Three members: SUNNY.PCX (100 bytes), WALL.3DO (64), TRACK.TRK (20).
    DatBuilder threeMembers() const
    {
        DatBuilder dat;
        // The contents count up through separate ranges, 1 to 100, 120 to 183 and 200 to 219, so a
        // byte read from the wrong member cannot pass for a right one.
        dat.add("SUNNY.PCX", counting(100, 1)).add("WALL.3DO", counting(64, 120)).add("TRACK.TRK", counting(20, 200));
        return dat;
    }

    // The test framework builds a new fixture for each test, so tests can reuse a file name such
    // as oval.dat. The directory also outlives the archives opened in a test body.
    TemporaryDirectory mDirectory;
};

// Two zero bytes are a whole archive: a count of 0 and no directory entries. Lookups then come
// back empty, while index 0 already equals the count and is refused.
TEST_F(DatFileTest, countZeroOpensWithNoMembers)
{
    const std::string path = mDirectory.writeFile("empty.dat", {0, 0});
    const DatFile dat(path, false);
    EXPECT_EQ(dat.memberCount(), 0u);
    EXPECT_TRUE(dat.findMember("sunny.pcx").isEmpty());
    EXPECT_TRUE(dat.findMember("").isEmpty());
    EXPECT_EQ(errorText<XAssumption>([&] { dat.member(0); }),
              "A programming assumption was invalid: DAT file member index out of range");
}

TEST_F(DatFileTest, membersAreWindowsOverTheirEntriesInDirectoryOrder)
{
    const DatBuilder builder = threeMembers();
    const std::string path = mDirectory.writeFile("oval.dat", builder.bytes());
    const DatFile dat(path, false);
    // Stops the test here on a wrong count, since the loop below would otherwise ask for members
    // that do not exist.
    ASSERT_EQ(dat.memberCount(), 3u);

    const struct {
        const char* fileName;
        const char* baseName;
        const char* extension;
    } expected[] = {{"SUNNY.PCX", "SUNNY", "PCX"}, {"WALL.3DO", "WALL", "3DO"}, {"TRACK.TRK", "TRACK", "TRK"}};
    for (std::uint32_t i = 0; i < 3; ++i) {
        const Handle<SubFile> member = dat.member(i);
        EXPECT_EQ(member->fileName(), expected[i].fileName);
        EXPECT_EQ(member->baseName(), expected[i].baseName);
        EXPECT_EQ(member->extension(), expected[i].extension);
        EXPECT_EQ(member->size(), builder.entry(i).data.size());
        EXPECT_EQ(readAll(member), builder.entry(i).data) << expected[i].fileName;
    }
    // Index 3 equals the count, so it is the first one out of range.
    EXPECT_EQ(errorText<XAssumption>([&] { dat.member(3); }),
              "A programming assumption was invalid: DAT file member index out of range");
}

// Pins the directory's size: 2 bytes of count alone give 2, and three entries give 2 + 3 * 27 =
// 83.
TEST_F(DatFileTest, directoryEndsAfterTheCountAndTwentySevenBytesPerEntry)
{
    const std::string empty = mDirectory.writeFile("empty.dat", {0, 0});
    EXPECT_EQ(DatFile(empty, false).directoryEnd(), 2u);
    const std::string three = mDirectory.writeFile("oval.dat", threeMembers().bytes());
    EXPECT_EQ(DatFile(three, false).directoryEnd(), 83u);
}

// Each window must put the shared stream back at its own position before it reads. The second pair
// of reads overwrites the first, so a must hold 5 to 8 and b 204 to 207; a window that trusted the
// stream would go on from the other's bytes.
TEST_F(DatFileTest, membersReadInterleavedEachGiveTheirOwnBytes)
{
    const DatBuilder builder = threeMembers();
    const DatFile dat(mDirectory.writeFile("oval.dat", builder.bytes()), false);
    const Handle<SubFile> sunny = dat.member(0);
    const Handle<SubFile> track = dat.member(2);
    unsigned char a[4];
    unsigned char b[4];
    sunny->read(4, a);
    track->read(4, b);
    sunny->read(4, a);
    track->read(4, b);
    EXPECT_EQ(Bytes(a, a + 4), counting(4, 1 + 4));
    EXPECT_EQ(Bytes(b, b + 4), counting(4, 200 + 4));
}

TEST_F(DatFileTest, damagedDirectoriesRaiseTheirOwnErrors)
{
    // Each case gets a fresh three-member builder and returns the bytes to write: it either cuts
    // the finished bytes or alters an entry before they are built.
    const struct {
        const char* what;
        std::function<Bytes(DatBuilder&)> archive;
        std::string expected; // "@" stands for the archive's path
    } cases[] = {
        {"one byte only", [](DatBuilder&) { return Bytes{1}; }, "Couldn't read file @"},
        {"empty file", [](DatBuilder&) { return Bytes{}; }, "Couldn't read file @"},
        {"count 3, two whole entries",
         [](DatBuilder& dat) {
             Bytes bytes = dat.bytes();
             // Keeps 56 bytes, so the directory ends exactly between two entries and the count
             // alone tells that one is missing.
             bytes.resize(2 + 2 * 27); // count 3, the third entry missing
             return bytes;
         },
         "Couldn't read file @"},
        {"last entry cut short",
         [](DatBuilder& dat) {
             Bytes bytes = dat.bytes();
             // Keeps 82 of the directory's 83 bytes, so the last entry lacks a single byte.
             bytes.resize(2 + 3 * 27 - 1);
             return bytes;
         },
         "Couldn't read file @"},
        {"type 4 on the second entry",
         [](DatBuilder& dat) {
             dat.entry(1).type = 4;
             return dat.bytes();
         },
         "A programming assumption was invalid: DAT file subfile type not 5"},
        {"sizes 100 and 101",
         [](DatBuilder& dat) {
             // The two sizes of an entry must agree with each other; a difference of one is enough
             // to refuse the archive.
             dat.entry(2).size = 100;
             dat.entry(2).secondSize = 101;
             return dat.bytes();
         },
         "A programming assumption was invalid: DAT file subfile size mismatch"},
        {"type checked before sizes",
         [](DatBuilder& dat) {
             // The low byte is 5, so this passes only a check that looks at one byte of the type.
             // The sizes of the same entry disagree too, which shows that the type is checked
             // first.
             dat.entry(0).type = 0x0105;
             dat.entry(0).secondSize = 7;
             return dat.bytes();
         },
         "A programming assumption was invalid: DAT file subfile type not 5"},
        {"an earlier entry's fault wins",
         [](DatBuilder& dat) {
             // The first entry has bad sizes and the second a bad type. The size error must win,
             // so both checks are made on an entry before the next one is looked at.
             dat.entry(0).secondSize = 7;
             dat.entry(1).type = 4;
             return dat.bytes();
         },
         "A programming assumption was invalid: DAT file subfile size mismatch"},
    };
    for (const auto& c : cases) {
        DatBuilder dat = threeMembers();
        const std::string path = mDirectory.writeFile("bad.dat", c.archive(dat));
        std::string expected = c.expected;
        // The path differs from run to run, so it is put in here; the assumption messages hold no
        // placeholder and stay as they are.
        if (const std::size_t at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, path);
        EXPECT_EQ(errorText([&] { DatFile opened(path, false); }), expected) << c.what;
    }
}

// The writable open comes second and must fail as well, so asking for write access does not create
// a missing archive.
TEST_F(DatFileTest, missingArchiveRaisesOpenErrorNamingThePathAsGiven)
{
    const std::string path = mDirectory.pathOf("nothere.dat");
    for (const bool writable : {false, true})
        EXPECT_EQ(errorText<XFileOpen>([&] { DatFile dat(path, writable); }), "Couldn't open file " + path);
}

TEST_F(DatFileTest, nameFillingAll13BytesIsTakenWhole)
{
    DatBuilder builder;
    // Nine letters, a dot and three more fill the 13 bytes with no room for a terminating zero. A
    // reader that looked for one would run on into the bytes after the name.
    builder.add("ABCDEFGHI.PCX", counting(8, 40)).add("B.3DO", counting(4, 90));
    const DatFile dat(mDirectory.writeFile("names.dat", builder.bytes()), false);
    EXPECT_EQ(dat.member(0)->fileName(), "ABCDEFGHI.PCX");
    EXPECT_EQ(dat.member(0)->extension(), "PCX");
    EXPECT_EQ(readAll(dat.member(0)), counting(8, 40));
    EXPECT_EQ(dat.member(1)->fileName(), "B.3DO");
    EXPECT_FALSE(dat.findMember("abcdefghi.pcx").isEmpty());
}

TEST_F(DatFileTest, findMemberFoldsAsciiLettersOnlyAndNeedsEqualLength)
{
    DatBuilder builder;
    // The odd names sit at the edges of case folding. Adding 32 turns '@' into '`', '[' into '{'
    // and 0xC4 into 0xE4, just as it turns 'A' into 'a', so a fold without a check for letters
    // would match them wrongly.
    builder.add("SUNNY.PCX", counting(4)).add("@[X].PCX", counting(4)).add("\xC4.PCX", counting(4));
    const DatFile dat(mDirectory.writeFile("case.dat", builder.bytes()), false);

    const FindCase cases[] = {
        {"sunny.pcx", 0}, {"Sunny.Pcx", 0}, {"SUNNY.PCX", 0},
        {"SUNNY", -1}, {"SUNNY.PCX ", -1}, {"SUNNY.PC", -1}, {"", -1}, {"SUNNY.PCXSUNNY.PCX", -1},
        {"@[x].pcx", 1}, {"`{x}.pcx", -1}, // '`' and '{' are not the lower case of '@' and '['
        {"\xC4.PCX", 2}, {"\xE4.pcx", -1}, // only a to z fold
    };
    expectFinds(dat, cases);
}

// A stored name is compared from after its last separator, and the name asked for is taken as it
// stands. So "sunny.pcx" finds "SUB\SUNNY.PCX", but the full stored name does not. "UNNY.PCX" and
// "T.PCX" are mere endings with no separator before them, and the empty name finds "DIR\", whose
// last component is empty.
TEST_F(DatFileTest, findMemberComparesTheLastComponentOfNamesWithADirectoryPart)
{
    DatBuilder builder;
    builder.add("SUB\\SUNNY.PCX", counting(4)).add("A/B\\WALL.3DO", counting(4)).add("XSUNNY.PCX", counting(4))
        .add("DIR\\", counting(4)).add("NIGHT.PCX", counting(4));
    const DatFile dat(mDirectory.writeFile("parts.dat", builder.bytes()), false);

    const FindCase cases[] = {
        {"sunny.pcx", 0}, {"wall.3do", 1}, {"b\\wall.3do", -1}, {"SUB\\SUNNY.PCX", -1}, {"UNNY.PCX", -1},
        {"xsunny.pcx", 2}, {"", 3}, {"\\", -1}, {"DIR\\", -1}, {"night.pcx", 4}, {"T.PCX", -1},
    };
    expectFinds(dat, cases);
    // The window keeps the whole name; its parts are the last component's.
    EXPECT_EQ(dat.findMember("sunny.pcx")->fileName(), "SUNNY.PCX");
}

TEST_F(DatFileTest, duplicateNamesFindTheEarlierMember)
{
    DatBuilder builder;
    // The match is put at index 1 behind another member, and the two namesakes hold different
    // bytes, so both the handle and the contents tell which one was found.
    builder.add("A.MIP", counting(4)).add("sunny.pcx", counting(4, 10)).add("SUNNY.PCX", counting(4, 20));
    const DatFile dat(mDirectory.writeFile("dup.dat", builder.bytes()), false);
    EXPECT_TRUE(dat.findMember("SUNNY.PCX") == dat.member(1));
    EXPECT_EQ(readAll(dat.findMember("Sunny.pcx")), counting(4, 10));
}

// Bytes 48 to 63 of the first member are rewritten. The comparison of the whole file at the end
// covers the directory and the other members as well.
TEST_F(DatFileTest, rewritingSixteenBytesOfAMemberChangesExactlyThoseArchiveBytes)
{
    const DatBuilder builder = threeMembers();
    const std::string path = mDirectory.writeFile("oval.dat", builder.bytes());
    const Bytes patch(16, 0xAB);
    {
        // The block ends the hold of the archive and its window on the stream before the file is
        // read back from disk.
        const DatFile dat(path, true);
        const Handle<SubFile> sunny = dat.findMember("sunny.pcx");
        sunny->seek(48);
        sunny->write(16, patch.data());
        // Visible through the same stream at once, and the neighbours are intact.
        sunny->seek(48);
        unsigned char back[16];
        sunny->read(16, back);
        EXPECT_EQ(Bytes(back, back + 16), patch);
        EXPECT_EQ(readAll(dat.member(1)), builder.entry(1).data);
        EXPECT_EQ(readAll(dat.member(2)), builder.entry(2).data);
    }
    Bytes expected = builder.bytes();
    // The window's position counts from the member's start, so in the archive the patch lies at
    // the member's data offset plus 48.
    std::copy(patch.begin(), patch.end(), expected.begin() + builder.dataOffset(0) + 48);
    EXPECT_EQ(mDirectory.readFile("oval.dat"), expected);
}

TEST_F(DatFileTest, spanOverNeighboursReadsAndRewritesTheirBytesAndNothingElse)
{
    const DatBuilder builder = threeMembers();
    const std::string path = mDirectory.writeFile("oval.dat", builder.bytes());
    const Bytes patch(70, 0xAB);
    {
        const DatFile dat(path, true);
        EXPECT_EQ(dat.fileSize(), builder.bytes().size());
        // The first two members' bytes, read through a member first: measuring the
        // file moved the shared stream, which the member must not trust.
        const Handle<SubFile> wall = dat.member(1);
        EXPECT_EQ(readAll(wall), builder.entry(1).data);
        // 164 is 100 + 64, the first two members together. The span carries the name RUN, which
        // belongs to no entry and shows up in its error message.
        const Handle<SubFile> span = dat.span("RUN", builder.dataOffset(0), 164);
        Bytes both = builder.entry(0).data;
        both.insert(both.end(), builder.entry(1).data.begin(), builder.entry(1).data.end());
        EXPECT_EQ(readAll(span), both);

        span->seek(60);
        // Covers positions 60 to 129: the last 40 bytes of the first member and the first 30 of
        // the second.
        span->write(70, patch.data());
        // The position is now 130, which leaves 34 bytes, so 35 is one too many. The whole write
        // must be refused, not cut short: the comparison at the end expects no byte of it in the
        // file.
        EXPECT_EQ(errorText<XFileWrite>([&] { span->write(35, patch.data()); }), "Couldn't write file RUN");
        EXPECT_EQ(readAll(dat.member(2)), builder.entry(2).data);
    }
    Bytes expected = builder.bytes();
    std::copy(patch.begin(), patch.end(), expected.begin() + builder.dataOffset(0) + 60);
    EXPECT_EQ(mDirectory.readFile("oval.dat"), expected);
}

// A window keeps the stream alive by itself, for reading and for writing, after the DatFile that
// made it is destroyed at the end of the block.
TEST_F(DatFileTest, membersKeepTheArchiveOpenAfterTheDatFileGoes)
{
    const DatBuilder builder = threeMembers();
    const std::string path = mDirectory.writeFile("oval.dat", builder.bytes());
    Handle<SubFile> wall;
    {
        const Handle<DatFile> dat(new DatFile(path, true));
        wall = dat->member(1);
    }
    EXPECT_EQ(readAll(wall), builder.entry(1).data);
    const Bytes patch{1, 2, 3};
    wall->seek(0);
    wall->write(3, patch.data());
    // Gives up the last hold on the archive, so the write is finished before the file is read
    // back.
    wall.release();
    const Bytes archive = mDirectory.readFile("oval.dat");
    EXPECT_EQ(Bytes(archive.begin() + builder.dataOffset(1), archive.begin() + builder.dataOffset(1) + 3), patch);
}

// On Windows a file opens again for writing only if the earlier opens share both reading and
// writing, so this fails if DatFile asks for a stricter share.
TEST_F(DatFileTest, archiveOpensTwiceForReadingAndWritingAtOnce)
{
    const DatBuilder builder = threeMembers();
    const std::string path = mDirectory.writeFile("oval.dat", builder.bytes());
    const DatFile first(path, true);
    const DatFile second(path, true);
    const DatFile third(path, false);
    EXPECT_EQ(readAll(second.member(2)), builder.entry(2).data);
    EXPECT_EQ(readAll(first.member(2)), builder.entry(2).data);
    EXPECT_EQ(third.memberCount(), 3u);
}

TEST_F(DatFileTest, readOnlyArchiveOpensOnlyWithoutTheWritableFlag)
{
    const DatBuilder builder = threeMembers();
    const std::string path = mDirectory.writeFile("locked.dat", builder.bytes());
    // What each open of the archive gives: its first member, or the error;
    // then what a write of one byte through that member gives.
    const auto tryOpens = [&] {
        std::string text;
        const struct {
            const char* what;
            FileStream::Access access;
        } opens[] = {{"read-write", FileStream::Access::ReadWrite}, {"read", FileStream::Access::Read}};
        for (const auto& open : opens) {
            text += std::string(open.what) + ": ";
            try {
                const DatFile dat(path, open.access);
                text += readAll(dat.member(0)) == builder.entry(0).data ? "read, " : "wrong bytes, ";
                const unsigned char byte = 0x55;
                text += errorText([&] { dat.member(0)->write(1, &byte); });
            } catch (const std::exception& e) {
                text += e.what();
            }
            text += "; ";
        }
        return text;
    };
    // A refused open names the path, while a refused write names the member, since it is the
    // window that reports it.
    const std::string expected = "read-write: Couldn't open file " + path + "; read: read, Couldn't write file SUNNY.PCX; ";
#ifdef _WIN32
    // Wine run by the superuser opens a read-only file for writing all the
    // same, and no Windows process can drop that; a handle that shares
    // reading alone refuses every open for writing as surely.
    HANDLE holder = INVALID_HANDLE_VALUE;
    if (!makeReadOnly(path))
        holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    const std::string seen = tryOpens();
    if (holder != INVALID_HANDLE_VALUE)
        CloseHandle(holder);
    makeWritable(path);
    EXPECT_EQ(seen, expected);
#else
    // Permission bits do not stop the superuser, so the test goes on only where an unprivileged
    // run is really held to them.
    ASSERT_TRUE(unprivilegedWritesAreChecked());
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read
                                           | std::filesystem::perms::others_read);
    giveToUnprivilegedUser(mDirectory.path());
    EXPECT_EQ(runUnprivileged(tryOpens), expected);
#endif
    EXPECT_EQ(mDirectory.readFile("locked.dat"), builder.bytes());
}

TEST_F(DatFileTest, writeThroughAMemberOfAReadOnlyOpenRaisesWriteError)
{
    const DatBuilder builder = threeMembers();
    const std::string path = mDirectory.writeFile("oval.dat", builder.bytes());
    {
        const DatFile dat(path, false);
        const Handle<SubFile> wall = dat.member(1);
        const unsigned char byte = 0x55;
        // The bounds allow this one-byte write, so the refusal comes from the stream's access and
        // not from the window's end.
        EXPECT_EQ(errorText<XFileWrite>([&] { wall->write(1, &byte); }), "Couldn't write file WALL.3DO");
        // The stream stays usable for reading.
        EXPECT_EQ(readAll(dat.member(1)), builder.entry(1).data);
    }
    EXPECT_EQ(mDirectory.readFile("oval.dat"), builder.bytes());
}

TEST_F(DatFileTest, membersReachingPastTheEndFailOnReadNotOnOpening)
{
    // Each read lies within the size its entry claims, so the window's own bounds let it through
    // and the end of the file must stop it. With 56 bytes of directory and 8 of data, offset 60
    // leaves 4 of the 16 bytes. In the wrapping case 0xFFFFFFF8 + 8 is 0 in 32 bits, which would
    // read the directory without an error.
    const struct {
        const char* what;
        std::uint32_t offset;
        std::uint32_t size;
        std::uint32_t readAt;
        std::uint32_t readCount;
    } cases[] = {
        {"starts past the end", 5000, 16, 0, 16},
        {"straddles the end", 2 + 2 * 27 + 4, 16, 0, 16},
        {"offset + size wraps in 32 bits onto the directory", 0xFFFFFFF8u, 0x20, 8, 16},
        {"offset near 4 GiB", 0xFFFFFFF0u, 0x10, 0, 4},
    };
    for (const auto& c : cases) {
        DatBuilder builder;
        builder.add("GOOD.PCX", counting(8)).add("FAR.MIP", {});
        builder.entry(1).offset = c.offset;
        // Both sizes are set alike, or opening would already fail on the size mismatch.
        builder.entry(1).size = builder.entry(1).secondSize = c.size;
        const std::string path = mDirectory.writeFile("far.dat", builder.bytes());
        const DatFile dat(path, false);
        const Handle<SubFile> distant = dat.member(1);
        EXPECT_EQ(distant->size(), c.size) << c.what;
        unsigned char out[16] = {};
        // The seek is inside as well, so the test does not depend on which of the two calls raises
        // the error.
        EXPECT_EQ(errorText<XFileRead>([&] {
                      distant->seek(c.readAt);
                      distant->read(c.readCount, out);
                  }),
                  "Couldn't read file FAR.MIP")
            << c.what;
        // The failure leaves the other member readable.
        EXPECT_EQ(readAll(dat.member(0)), counting(8)) << c.what;
    }
}

// Where the file system tells letter case apart, no file has the name asked for, so the open
// itself has to find the one in capitals.
TEST_F(DatFileTest, archiveNamedInCapitalsOpensUnderItsLowerCaseName)
{
    const DatBuilder builder = threeMembers();
    mDirectory.writeFile("OVAL.DAT", builder.bytes());
    const DatFile dat(mDirectory.pathOf("oval.dat"), true);
    EXPECT_EQ(dat.memberCount(), 3u);
    EXPECT_EQ(readAll(dat.member(0)), builder.entry(0).data);
}

} // namespace
