/*
 * Checks the 12-byte section header (id, subtype and size as little-endian 32-bit words) and the
 * four-character ids used in it. Headers are read from and written to the current position of a
 * SubFile window, which advances by 12, whereas peekId reads one word and leaves the position
 * alone. Most windows start part of the way into a file, or are used from a position other than 0,
 * so that mixing up file and window offsets would show.
 */
#include "foundation/Id.h"
#include "foundation/SectionHeader.h"
#include "foundation/XFileRead.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SectionHeaderTest : public testing::Test {
protected:
    // Writes start filler bytes followed by the given ones, and returns a window that covers only
    // the latter. The local stream handle ends here, so the window's own share is what keeps the
    // stream open.
    Handle<SubFile> window(const std::vector<unsigned char>& bytes, std::uint32_t start = 0)
    {
        std::vector<unsigned char> file(start, 0x55);
        file.insert(file.end(), bytes.begin(), bytes.end());
        const std::string path = mDirectory.writeFile("h.bin", file);
        Handle<SubFile::Stream> stream(new SubFile::Stream(path, FileStream::Access::ReadWrite));
        return Handle<SubFile>(new SubFile(stream, "H.3DO", start, std::uint32_t(bytes.size())));
    }

    TemporaryDirectory mDirectory;
};

TEST_F(SectionHeaderTest, readsThreeLittleEndianWordsAndAdvances)
{
    // The thirteenth byte lies beyond the header. A position of 12 afterwards shows that it was
    // not consumed.
    const Handle<SubFile> file = window({
        0x33, 0x4F, 0x44, 0x33, // id '3','D','O','3', reversed on disk
        0x01, 0x00, 0x00, 0x80, // subtype
        0x78, 0x56, 0x34, 0x12, // size
        0xAA,
    }, 7);
    const SectionHeader header(file);
    EXPECT_EQ(header.id(), makeId('3', 'D', 'O', '3'));
    EXPECT_EQ(header.subtype(), 0x80000001u);
    EXPECT_EQ(header.size(), 0x12345678u);
    EXPECT_EQ(file->tell(), 12u);
}

TEST_F(SectionHeaderTest, shortWindowRaisesReadErrorWithItsName)
{
    // Eleven bytes are one short of a header, so the last word cannot be read in full.
    const Handle<SubFile> file = window({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(errorText<XFileRead>([&] { SectionHeader header(file); }), "Couldn't read file H.3DO");
}

TEST_F(SectionHeaderTest, writtenHeaderReadsBackAndLaysOutBytesLittleEndian)
{
    // The header is written at window position 1, which is file offset 4, and ends at position 13
    // of 14.
    const Handle<SubFile> file = window(std::vector<unsigned char>(14, 0), 3);
    file->seek(1);
    SectionHeader(file, makeId('M', 'I', 'P', ' '), 0, 0x01020304).write();
    EXPECT_EQ(file->tell(), 13u);

    file->seek(1);
    unsigned char bytes[12];
    file->read(12, bytes);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 12),
              std::vector<unsigned char>({0x20, 0x50, 0x49, 0x4D, 0, 0, 0, 0, 0x04, 0x03, 0x02, 0x01}));

    file->seek(1);
    const SectionHeader header(file);
    EXPECT_EQ(header.id(), makeId('M', 'I', 'P', ' '));
    EXPECT_EQ(header.subtype(), 0u);
    EXPECT_EQ(header.size(), 0x01020304u);
}

// Once file is released, raw stays valid only because header holds a share, so header must outlive
// every use of raw.
TEST_F(SectionHeaderTest, headerKeepsItsWindowAlive)
{
    Handle<SubFile> file = window({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0});
    SectionHeader header(file);
    SubFile* raw = file.get();
    file.release();
    // Writing goes through the header's own share of the window.
    raw->seek(0);
    header.write();
    EXPECT_EQ(raw->tell(), 12u);
}

TEST(IdTest, firstCharacterIsTheMostSignificantByte)
{
    EXPECT_EQ(makeId('M', 'I', 'P', ' '), 0x4D495020u);
    EXPECT_EQ(makeId('3', 'D', 'O', '3'), 0x33444F33u);
    // Characters are taken as unsigned bytes.
    EXPECT_EQ(makeId('\xFF', '\x80', 'a', '\x01'), 0xFF806101u);
    // Compiles only while makeId can be evaluated at compile time.
    static_assert(makeId('A', 'B', 'C', 'D') == 0x41424344u);
}

TEST_F(SectionHeaderTest, peekIdReadsTheWordWithoutMovingThePosition)
{
    const Handle<SubFile> file = window({0x00, 0x20, 0x50, 0x49, 0x4D, 0x01});
    file->seek(1);
    EXPECT_EQ(peekId(file), makeId('M', 'I', 'P', ' '));
    EXPECT_EQ(file->tell(), 1u);
    unsigned char next;
    file->read(1, &next);
    EXPECT_EQ(next, 0x20);

    // Only three bytes are left from here, too few for an id. The failed peek must leave the
    // position at 3 as well.
    file->seek(3);
    EXPECT_THROW(peekId(file), XFileRead);
    EXPECT_EQ(file->tell(), 3u);
}

TEST_F(SectionHeaderTest, peekIdIgnoresWhereAnotherWindowLeftTheStream)
{
    const std::string path = mDirectory.writeFile("two.bin", {0x20, 0x50, 0x49, 0x4D, 0x33, 0x4F, 0x44, 0x33, 9, 9});
    Handle<SubFile::Stream> stream(new SubFile::Stream(path, FileStream::Access::ReadWrite));
    const Handle<SubFile> first(new SubFile(stream, "A.MIP", 0, 4));
    const Handle<SubFile> second(new SubFile(stream, "B.3DO", 4, 6));
    // Reading all six bytes leaves the shared stream at offset 10, the end of the file. Peeking
    // through first must therefore go to that window's own place, not carry on from there.
    unsigned char skip[6];
    second->read(6, skip);
    EXPECT_EQ(peekId(first), makeId('M', 'I', 'P', ' '));
    EXPECT_EQ(first->tell(), 0u);
    second->seek(0);
    EXPECT_EQ(peekId(second), makeId('3', 'D', 'O', '3'));
    first->read(4, skip);
    EXPECT_EQ(skip[3], 0x4D);
}

} // namespace
