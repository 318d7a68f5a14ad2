/*
 * Reads two transformation records, kinds 13 and 19, and checks that their raw words come out as
 * kilometres, degrees and a scale factor with the right signs.
 */
#include "objects3d/N2Transformation.h"

#include "objects3d/N2Transformation2.h"
#include "tests/fixtures/TdoBuilder.h"
#include "tests/objects3d/TdoTestFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(N2TransformationTest, wordsConvertToKilometresDegreesAndAFactor)
{
    TdoBuilder b;
    const auto child = b.numbers({});
    // 31680 units make one mile, 1.609344 km, and 0xFFFF8440 is -31680. A full turn is 2^32, so
    // 0x40000000 gives 90 degrees; the scale has 16 fraction bits, 0x18000 / 65536 = 1.5.
    const auto first = b.add(13, {31680, 0xFFFF8440, 0, 0x40000000, 0x20000000, 0x10000000, 0x00018000, std::uint32_t(child)});
    const auto second = b.add(19, {0, 0, 15840, 0xC0000000, 0x80000000, 0, 0x00010000, std::uint32_t(child)});
    TdoTestFactory factory;
    const auto file = factory.read(b.bytes());
    auto& t = dynamic_cast<N2Transformation&>(*file->object(first));
    EXPECT_EQ(t.typeName(), "13");
    EXPECT_DOUBLE_EQ(t.x(), 1.609344);
    EXPECT_DOUBLE_EQ(t.y(), -1.609344);
    EXPECT_EQ(t.z(), 0.0);
    // Stored third, second, first.
    EXPECT_DOUBLE_EQ(t.angle1(), 22.5);
    EXPECT_DOUBLE_EQ(t.angle2(), 45);
    EXPECT_DOUBLE_EQ(t.angle3(), 90);
    EXPECT_DOUBLE_EQ(t.scale(), 1.5);
    EXPECT_EQ(t.child()->key(), child);

    auto& t2 = dynamic_cast<N2Transformation2&>(*file->object(second));
    EXPECT_EQ(t2.typeName(), "19");
    EXPECT_DOUBLE_EQ(t2.z(), 1.609344 / 2);
    // Angle words are signed: 0xC0000000 is -2^30, hence -90 and not 270.
    EXPECT_DOUBLE_EQ(t2.angle3(), -90);
    EXPECT_DOUBLE_EQ(t2.angle2(), -180);
    EXPECT_DOUBLE_EQ(t2.scale(), 1.0);
}

} // namespace
