/*
 * Checks that a CharBuffer gives out a block of bytes in order, through one position that read and
 * seek share, and that it refuses to go past the block's size. A refused call raises XFileRead or
 * XFileSeek and leaves the position where it was.
 */
#include "foundation/CharBuffer.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"
#include "tests/fixtures/ErrorText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

const std::array<unsigned char, 8> kBlock = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(CharBufferTest, readsInOrderAndSeeksAnywhereUpToItsSize)
{
    CharBuffer buffer(8, kBlock.data());
    unsigned char out[8] = {};
    buffer.read(3, out);
    EXPECT_EQ(buffer.position(), 3u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2], 3);
    buffer.read(5, out);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[4], 8);
    EXPECT_EQ(buffer.position(), 8u);

    buffer.seek(6);
    buffer.read(1, out);
    EXPECT_EQ(out[0], 7);
    buffer.seek(0);
    buffer.read(1, out);
    EXPECT_EQ(out[0], 1);
}

TEST(CharBufferTest, boundsAreExactlyItsSize)
{
    CharBuffer buffer(8, kBlock.data());
    // Position 8, just behind the last byte, is a valid one: reading 0 bytes there works, reading
    // 1 raises.
    buffer.seek(8);
    unsigned char out[2] = {0xEE, 0xEE};
    buffer.read(0, out);
    EXPECT_EQ(errorText<XFileRead>([&] { buffer.read(1, out); }), "Couldn't read file CharBuffer");
    EXPECT_EQ(buffer.position(), 8u);
    EXPECT_EQ(out[0], 0xEE);

    EXPECT_EQ(errorText<XFileSeek>([&] { buffer.seek(9); }), "Couldn't seek in file CharBuffer");
    EXPECT_EQ(buffer.position(), 8u);
}

TEST(CharBufferTest, hugeCountsDoNotWrapPastTheCheck)
{
    CharBuffer buffer(8, kBlock.data());
    buffer.seek(2);
    unsigned char out[8] = {};
    // In 32 bits 2 + 0xFFFFFFFF wraps to 1 and 2 + 0xFFFFFFFE to 0, so a check of the plain sum
    // against 8 would let both through.
    EXPECT_THROW(buffer.read(0xFFFFFFFFu, out), XFileRead);
    EXPECT_THROW(buffer.read(0xFFFFFFFEu, out), XFileRead);
    EXPECT_EQ(buffer.position(), 2u);
    EXPECT_THROW(buffer.seek(0xFFFFFFFFu), XFileSeek);
}

TEST(CharBufferTest, emptyBlockAcceptsOnlyZeroByteReads)
{
    CharBuffer buffer(0, nullptr);
    buffer.read(0, nullptr);
    buffer.seek(0);
    unsigned char out[1];
    EXPECT_THROW(buffer.read(1, out), XFileRead);
    EXPECT_THROW(buffer.seek(1), XFileSeek);
}

} // namespace
