/*
 * Checks SubFile in its two forms: a window, which is a named range of a shared stream, and a
 * whole file opened by path. Each window keeps its own position and must bring the stream to it
 * before every transfer, because other windows may have moved the stream in between. Reads and
 * writes through a window stop at its size, while a whole file may be written past the size
 * measured when it was opened. A refused operation raises an error that carries the file's name
 * and leaves the position where it was. Most files hold counting bytes, so a byte's value is also
 * its file offset.
 */
#include "foundation/SubFile.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"
#include "foundation/XFileWrite.h"
#include "foundation/XNullHandle.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/Bytes.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A failed open is recorded with the path but does not stop the test, and the handle is returned
// either way.
Handle<SubFile::Stream> openStream(const std::string& path, FileStream::Access access = FileStream::Access::ReadWrite)
{
    Handle<SubFile::Stream> stream(new SubFile::Stream(path, access));
    EXPECT_TRUE(stream->isOpen()) << path;
    return stream;
}

class SubFileTest : public testing::Test {
protected:
    TemporaryDirectory mDirectory;
};

TEST_F(SubFileTest, windowOfTenReadsAndSeeksUpToExactlyItsSize)
{
    const std::string path = mDirectory.writeFile("arch.dat", counting(30));
    Handle<SubFile> window(new SubFile(openStream(path), "TEX.MIP", 10, 10));
    EXPECT_EQ(window->size(), 10u);

    std::vector<unsigned char> out(10);
    window->read(10, out.data());
    EXPECT_EQ(out, std::vector<unsigned char>({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(window->tell(), 10u);

    // The marker value shows that a refused read leaves the caller's buffer untouched.
    unsigned char extra = 0xEE;
    EXPECT_EQ(errorText<XFileRead>([&] { window->read(1, &extra); }), "Couldn't read file TEX.MIP");
    EXPECT_EQ(extra, 0xEE);
    EXPECT_EQ(window->tell(), 10u);

    // At the very end a read of zero bytes still succeeds.
    window->read(0, &extra);
    EXPECT_EQ(window->tell(), 10u);

    // A position equal to the size is valid, as the place just after the last byte; 11 is the
    // first one refused.
    window->seek(10);
    EXPECT_EQ(errorText<XFileSeek>([&] { window->seek(11); }), "Couldn't seek in file TEX.MIP");
    EXPECT_EQ(window->tell(), 10u);

    window->seek(3);
    window->read(2, out.data());
    EXPECT_EQ(out[0], 13);
    EXPECT_EQ(out[1], 14);
}

// From position 1, adding 0xFFFFFFFF in 32 bits gives 0, and from 10 it gives 9. Both would look
// as if they fitted a window of 10, so the check must not rely on a 32-bit sum.
TEST_F(SubFileTest, rangeChecksDoNotWrapIn32Bits)
{
    const std::string path = mDirectory.writeFile("arch.dat", counting(30));
    Handle<SubFile> window(new SubFile(openStream(path), "TEX.MIP", 10, 10));
    unsigned char out[4] = {};
    for (std::uint32_t position : {0u, 1u, 10u}) {
        window->seek(position);
        EXPECT_THROW(window->read(0xFFFFFFFFu, out), XFileRead) << position;
        EXPECT_THROW(window->write(0xFFFFFFFFu, out), XFileWrite) << position;
        EXPECT_EQ(window->tell(), position);
    }
    EXPECT_THROW(window->seek(0xFFFFFFFFu), XFileSeek);
    // None of the refused writes may have changed a byte.
    EXPECT_EQ(mDirectory.readFile("arch.dat"), counting(30));
}

TEST_F(SubFileTest, checkReadableRefusesWhatAReadWouldRefuseAndMovesNothing)
{
    const std::string path = mDirectory.writeFile("arch.dat", counting(30));
    Handle<SubFile> window(new SubFile(openStream(path), "TEX.MIP", 10, 10));
    window->seek(4);
    EXPECT_EQ(window->remaining(), 6u);
    window->checkReadable(6);
    // Cut down to 32 bits, 2^32 would become 0 and pass, so the count has to be compared at its
    // full width.
    for (const std::uint64_t count : {std::uint64_t(7), std::uint64_t(0xFFFFFFFFu), std::uint64_t(1) << 32})
        EXPECT_EQ(errorText<XFileRead>([&] { window->checkReadable(count); }), "Couldn't read file TEX.MIP") << count;
    EXPECT_EQ(window->tell(), 4u);

    // A whole file written past its measured end has nothing left to read.
    const std::string grown = mDirectory.writeFile("grow.bin", counting(4));
    SubFile file(grown, false);
    // Two bytes written at 3 leave the position at 5, beyond the measured size of 4. The remainder
    // must come out as 0 and not as 4 - 5 wrapped round. Even a check for zero bytes fails there,
    // unlike the zero-byte read at exactly the end of a window.
    const unsigned char bytes[2] = {0xA0, 0xA1};
    file.seek(3);
    file.write(2, bytes);
    EXPECT_EQ(file.remaining(), 0u);
    EXPECT_THROW(file.checkReadable(0), XFileRead);
}

TEST_F(SubFileTest, startPlusPositionIsAnOffsetBeyond4GiBNotAWrappedOne)
{
    // start + 0x18 is 0x1'0000'0008; wrapped to 32 bits it would name byte 8.
    const std::string path = mDirectory.writeFile("arch.dat", counting(30));
    Handle<SubFile> window(new SubFile(openStream(path), "FAR.MIP", 0xFFFFFFF0u, 0x20));
    unsigned char out[2] = {0xEE, 0xEE};
    // Position 0x18 and the two bytes after it lie inside the 0x20-byte window, so the window's
    // own limit lets them through. The failure has to come from the stream, which has no such
    // offset.
    window->seek(0x18);
    EXPECT_THROW(window->read(2, out), XFileRead);
    EXPECT_NE(out[0], 8);
}

// The window claims offsets 25 to 34, but the file ends after 29. Creating it succeeds and the
// window's own limit allows ten bytes, so the error appears only when the stream runs short. The
// position stays at 0, and the five bytes that do exist can then be read.
TEST_F(SubFileTest, windowReachingPastTheFileEndFailsToReadThere)
{
    const std::string path = mDirectory.writeFile("arch.dat", counting(30));
    Handle<SubFile> window(new SubFile(openStream(path), "LATE.PCX", 25, 10));
    std::vector<unsigned char> out(10);
    EXPECT_EQ(errorText<XFileRead>([&] { window->read(10, out.data()); }), "Couldn't read file LATE.PCX");
    EXPECT_EQ(window->tell(), 0u);
    // The failure leaves the shared stream usable.
    window->read(5, out.data());
    EXPECT_EQ(out[0], 25);
    EXPECT_EQ(out[4], 29);
}

// Every read moves the one stream behind both windows. If a window carried on from wherever the
// stream stood, the second read of first would return bytes from near offset 22 instead of 4 and
// 5.
TEST_F(SubFileTest, windowsOverOneStreamReadAlternatelyEachGetTheirOwnBytes)
{
    const std::string path = mDirectory.writeFile("arch.dat", counting(30));
    const Handle<SubFile::Stream> stream = openStream(path);
    Handle<SubFile> first(new SubFile(stream, "A.MIP", 2, 8));
    Handle<SubFile> second(new SubFile(stream, "B.MIP", 20, 8));
    std::vector<unsigned char> fromFirst;
    std::vector<unsigned char> fromSecond;
    for (int i = 0; i < 4; ++i) {
        unsigned char pair[2];
        first->read(2, pair);
        fromFirst.insert(fromFirst.end(), pair, pair + 2);
        second->read(2, pair);
        fromSecond.insert(fromSecond.end(), pair, pair + 2);
    }
    EXPECT_EQ(fromFirst, std::vector<unsigned char>({2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(fromSecond, std::vector<unsigned char>({20, 21, 22, 23, 24, 25, 26, 27}));
}

TEST_F(SubFileTest, skipMovesForwardInsideAndBeyondTheBufferAndAmongOtherWindows)
{
    // Larger than a stream buffer, and no byte value repeats within 251 bytes.
    std::vector<unsigned char> bytes(40000);
    // The period of 251 is prime, so landing wrong by a power of two always gives a different
    // byte: 8192 bytes off shifts the value by 160 modulo 251. With a period of 256 such an error
    // would go unseen.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i % 251);
    const std::string path = mDirectory.writeFile("arch.dat", bytes);
    const Handle<SubFile::Stream> stream = openStream(path);
    Handle<SubFile> window(new SubFile(stream, "TEX.MIP", 100, 39000));
    Handle<SubFile> other(new SubFile(stream, "OTHER.MIP", 0, 100));

    // Each step: skip, then the byte read there; some skips stay inside the
    // buffer the previous read filled, some pass its end, one follows a read
    // through the other window.
    const struct {
        // The number of bytes to skip from the current window position, which already includes the
        // byte read in the previous step.
        std::uint32_t skip;
        // Moves the shared stream to offset 2 before the skip. The last step pairs this with a
        // skip of 0, so even a skip that goes nowhere may not assume the stream is still in place.
        bool otherReadsFirst;
    } steps[] = {{0, false}, {3, false}, {1000, false}, {7000, false}, {8192, false}, {20000, false}, {5, true},
        {1, false}, {0, true}};
    // The expected window position. The first steps take it to 0, then 1 + 3 = 4, then 5 + 1000 =
    // 1005; the window starts at file offset 100, hence the 100 + at below.
    std::uint32_t at = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.skip);
        if (step.otherReadsFirst) {
            unsigned char first[2] = {};
            other->seek(0);
            other->read(2, first);
            EXPECT_EQ(first[1], 1);
        }
        window->skip(step.skip);
        at += step.skip;
        EXPECT_EQ(window->tell(), at);
        unsigned char byte = 0;
        window->read(1, &byte);
        EXPECT_EQ(byte, bytes[100 + at]);
        // Counts the byte just read.
        ++at;
    }

    // Writing after a skip lands where the skip ended.
    window->skip(10);
    at += 10;
    // The pattern never exceeds 250, so 0xFF can only come from this write.
    const unsigned char mark = 0xFF;
    window->write(1, &mark);
    window->seek(at);
    unsigned char back = 0;
    window->read(1, &back);
    EXPECT_EQ(back, 0xFF);
    ++at;

    // Past the end, or a count that would wrap: XFileSeek, and the position stays.
    window->skip(39000 - at);
    // The skip above went to exactly the end, which is allowed. Going back leaves room to try one
    // byte more.
    window->seek(at);
    EXPECT_EQ(errorText<XFileSeek>([&] { window->skip(39000 - at + 1); }), "Couldn't seek in file TEX.MIP");
    // Added in 32 bits, this count would land one byte before the current position, well inside
    // the window.
    EXPECT_EQ(errorText<XFileSeek>([&] { window->skip(0xFFFFFFFFu); }), "Couldn't seek in file TEX.MIP");
    EXPECT_EQ(window->tell(), at);
    window->read(1, &back);
    EXPECT_EQ(back, bytes[100 + at]);
}

// The two windows overlap. Position 4 of writer is file offset 14, which is position 6 of reader,
// so reading from 5 returns the three patched bytes with one untouched neighbour on each side.
TEST_F(SubFileTest, writeThroughOneWindowReadsBackThroughAnotherAndTouchesNothingElse)
{
    const std::string path = mDirectory.writeFile("arch.dat", counting(30));
    {
        const Handle<SubFile::Stream> stream = openStream(path);
        Handle<SubFile> writer(new SubFile(stream, "A.PCX", 10, 10));
        Handle<SubFile> reader(new SubFile(stream, "ALSO.PCX", 8, 14));
        const unsigned char patch[3] = {0xA1, 0xA2, 0xA3};
        writer->seek(4);
        writer->write(3, patch);
        EXPECT_EQ(writer->tell(), 7u);

        unsigned char out[5];
        reader->seek(5);
        reader->read(5, out);
        EXPECT_EQ(reader->tell(), 10u);
        EXPECT_EQ(std::vector<unsigned char>(out, out + 5), std::vector<unsigned char>({13, 0xA1, 0xA2, 0xA3, 17}));
    }
    // The last share of the stream ended with the block above, so the file is compared after the
    // stream is gone.
    std::vector<unsigned char> expected = counting(30);
    expected[14] = 0xA1;
    expected[15] = 0xA2;
    expected[16] = 0xA3;
    EXPECT_EQ(mDirectory.readFile("arch.dat"), expected);
}

TEST_F(SubFileTest, writePastTheEndOfAWindowRaisesAndWritesNothing)
{
    const std::string path = mDirectory.writeFile("arch.dat", counting(30));
    {
        const Handle<SubFile::Stream> stream = openStream(path);
        Handle<SubFile> window(new SubFile(stream, "tracks\\oval\\B.PCX", 10, 10));
        const std::vector<unsigned char> patch(4, 0xFF);
        // Four bytes from position 7 would end at 11, one too many. The write is refused as a
        // whole: the three bytes that would fit are not written either.
        window->seek(7);
        EXPECT_EQ(errorText<XFileWrite>([&] { window->write(4, patch.data()); }), "Couldn't write file B.PCX");
        EXPECT_EQ(window->tell(), 7u);
        // Up to the end exactly is allowed.
        window->write(3, patch.data());
        EXPECT_EQ(window->tell(), 10u);
        // Writing nothing at the end is accepted, but a single byte is not.
        window->write(0, patch.data());
        EXPECT_THROW(window->write(1, patch.data()), XFileWrite);
    }
    std::vector<unsigned char> expected = counting(30);
    // Window positions 7 to 9 are file offsets 17 to 19, the last ones inside the window.
    expected[17] = expected[18] = expected[19] = 0xFF;
    EXPECT_EQ(mDirectory.readFile("arch.dat"), expected);
}

TEST_F(SubFileTest, writeThroughAReadOnlyStreamRaisesWriteError)
{
    const std::string path = mDirectory.writeFile("arch.dat", counting(30));
    {
        Handle<SubFile> window(new SubFile(openStream(path, FileStream::Access::Read), "RO.MIP", 0, 30));
        const unsigned char patch[2] = {0xFF, 0xFF};
        // The range fits the window, so it is the stream that refuses. The window reports this
        // under its own name, keeps its position and can still be read.
        EXPECT_EQ(errorText<XFileWrite>([&] { window->write(2, patch); }), "Couldn't write file RO.MIP");
        EXPECT_EQ(window->tell(), 0u);
        unsigned char out[2];
        window->seek(0);
        window->read(2, out);
        EXPECT_EQ(out[0], 0);
    }
    EXPECT_EQ(mDirectory.readFile("arch.dat"), counting(30));
}

// Window names are split at a backslash on every system, as splitName does, because they need not
// follow the rules of the local file system.
TEST_F(SubFileTest, windowTakesItsNamesFromTheLastComponent)
{
    const std::string path = mDirectory.writeFile("arch.dat", counting(4));
    const Handle<SubFile::Stream> stream = openStream(path);
    const SubFile window(stream, "C:\\games\\x.3do", 0, 4);
    EXPECT_EQ(window.fileName(), "x.3do");
    EXPECT_EQ(window.baseName(), "x");
    EXPECT_EQ(window.extension(), "3do");
    const SubFile plain(stream, "readme", 0, 4);
    EXPECT_EQ(plain.baseName(), "readme");
    EXPECT_EQ(plain.extension(), "");
}

TEST_F(SubFileTest, windowWithoutAStreamRaisesNullHandle)
{
    // Construction accepts an empty stream handle, and the error comes with the first use. The
    // requests below all fit the size of 4, so no range error can get in first; even asking for
    // the position needs the stream.
    SubFile window(Handle<SubFile::Stream>(), "NONE.MIP", 0, 4);
    unsigned char out[4];
    EXPECT_THROW(window.read(4, out), XNullHandle);
    EXPECT_THROW(window.seek(1), XNullHandle);
    EXPECT_THROW(window.write(1, out), XNullHandle);
    EXPECT_THROW(window.tell(), XNullHandle);
}

TEST_F(SubFileTest, wholeFileMeasuresItsLengthAndSplitsItsPath)
{
    const std::string path = mDirectory.writeFile("a.b.pcx", counting(12));
    // With false the file must already exist. Its length becomes the size, and measuring it leaves
    // the position at 0.
    Handle<SubFile> file(new SubFile(path, false));
    EXPECT_EQ(file->size(), 12u);
    EXPECT_EQ(file->fileName(), "a.b.pcx");
    EXPECT_EQ(file->baseName(), "a.b");
    EXPECT_EQ(file->extension(), "pcx");
    EXPECT_EQ(file->tell(), 0u);
    unsigned char out[12];
    file->read(12, out);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 12), counting(12));
    EXPECT_THROW(file->read(1, out), XFileRead);
}

TEST_F(SubFileTest, missingWholeFileRaisesOpenErrorWithThePathAsGiven)
{
    const std::string path = mDirectory.pathOf("nothere.mip");
    // The message holds the full path, whereas errors from a window name only the last component.
    EXPECT_EQ(errorText<XFileOpen>([&] { SubFile file(path, false); }), "Couldn't open file " + path);
    // The create flag makes a file but not the directory that should hold it.
    const std::string inMissingDirectory = joinPath(mDirectory.pathOf("nodir"), "x.mip");
    EXPECT_EQ(errorText<XFileOpen>([&] { SubFile file(inMissingDirectory, true); }),
              "Couldn't open file " + inMissingDirectory);
}

TEST_F(SubFileTest, createMakesANewFileOrTruncatesAnExistingOne)
{
    const std::string existing = mDirectory.writeFile("old.bin", counting(9));
    {
        SubFile truncated(existing, true);
        EXPECT_EQ(truncated.size(), 0u);
    }
    EXPECT_TRUE(mDirectory.readFile("old.bin").empty());

    const std::string fresh = mDirectory.pathOf("new.bin");
    {
        SubFile created(fresh, true);
        // The size is measured at opening and is therefore 0, yet the write below succeeds,
        // because a whole file is not limited by it.
        EXPECT_EQ(created.size(), 0u);
        const unsigned char bytes[3] = {7, 8, 9};
        created.write(3, bytes);
    }
    EXPECT_EQ(mDirectory.readFile("new.bin"), std::vector<unsigned char>({7, 8, 9}));
}

// Writing 4 bytes at position 2 runs past the measured size of 4 and makes the file 6 bytes long,
// but size() still says 4. Reading is judged by that old size, so the new bytes cannot be read
// back through this object.
TEST_F(SubFileTest, wholeFileGrowsOnWriteButKeepsItsMeasuredSize)
{
    const std::string path = mDirectory.writeFile("grow.bin", counting(4));
    {
        SubFile file(path, false);
        const unsigned char bytes[4] = {0xA0, 0xA1, 0xA2, 0xA3};
        file.seek(2);
        file.write(4, bytes);
        EXPECT_EQ(file.tell(), 6u);
        EXPECT_EQ(file.size(), 4u);
        unsigned char out[1];
        EXPECT_THROW(file.read(1, out), XFileRead);
        // This write would start at 6, beyond the measured size, and fails with a seek error
        // rather than a write error. A write may cross the measured end but not begin after it, so
        // data that extends a file has to go out in one call.
        EXPECT_THROW(file.write(1, bytes), XFileSeek);
        EXPECT_EQ(file.tell(), 6u);
    }
    EXPECT_EQ(mDirectory.readFile("grow.bin"), std::vector<unsigned char>({0, 1, 0xA0, 0xA1, 0xA2, 0xA3}));
}

// Each object opened by path has a stream and a position of its own: writing at 0 through first
// does not affect where second reads. The bytes at 6 and 7 were not written to and keep their
// values.
TEST_F(SubFileTest, oneFileMayBeOpenSeveralTimesAtOnce)
{
    const std::string path = mDirectory.writeFile("shared.bin", counting(8));
    SubFile first(path, false);
    SubFile second(path, false);
    const unsigned char bytes[2] = {0xC0, 0xC1};
    first.write(2, bytes);
    unsigned char out[2];
    second.seek(6);
    second.read(2, out);
    EXPECT_EQ(out[0], 6);
    EXPECT_EQ(out[1], 7);
}

TEST_F(SubFileTest, writtenBytesReachOtherStreamsOnTheFileAtOnce)
{
    const std::string path = mDirectory.writeFile("arch.dat", counting(16));
    Handle<SubFile> writer(new SubFile(openStream(path), "A.MIP", 4, 8));
    // This stream is separate and opened before the write, but it reads nothing until afterwards,
    // so its own buffer cannot hold old bytes. The patch at offsets 6 and 7 is visible only if
    // writer passes its bytes on at once, without waiting to be closed.
    Handle<SubFile> reader(new SubFile(openStream(path, FileStream::Access::Read), "A.MIP", 4, 8));
    const unsigned char patch[2] = {0xB0, 0xB1};
    writer->seek(2);
    writer->write(2, patch);
    unsigned char out[4];
    reader->read(4, out);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 4), std::vector<unsigned char>({4, 5, 0xB0, 0xB1}));
}

} // namespace
