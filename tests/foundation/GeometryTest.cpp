/*
 * Pins down which normals a plane accepts and how integer lengths, angles and scales turn into
 * doubles.
 */
#include "foundation/Plane.h"
#include "foundation/Units.h"
#include "foundation/XAssumption.h"
#include "tests/fixtures/ErrorText.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaneTest, defaultIsUnitX)
{
    const Plane p;
    EXPECT_EQ(p.normalX(), 1.0);
    EXPECT_EQ(p.normalY(), 0.0);
    EXPECT_EQ(p.normalZ(), 0.0);
    EXPECT_EQ(p.distance(), 0.0);
}

// The length may miss 1 by 0.001 but not by 0.002. An accepted normal is kept as given, not
// rescaled: z stays 0.999. An all-zero normal passes too.
TEST(PlaneTest, normalMustBeUnitUnlessAllZero)
{
    const struct {
        double x, y, z, d;
        bool accepted;
    } cases[] = {
        {0, 0, 1, 5, true},   {0.6, 0.8, 0, 0, true}, {0, 0, 0, 7, true},  {0, 0, 0.999, 0, true},
        {0, 0, 1.001, 0, true}, {0, 0, 1.002, 0, false}, {0.5, 0, 0, 0, false}, {0, -0.998, 0, 0, false},
    };
    for (const auto& c : cases) {
        if (c.accepted) {
            const Plane p(c.x, c.y, c.z, c.d);
            EXPECT_EQ(p.normalZ(), c.z);
            EXPECT_EQ(p.distance(), c.d);
        } else {
            EXPECT_EQ(errorText<XAssumption>([&] { Plane(c.x, c.y, c.z, c.d); }),
                "A programming assumption was invalid: Plane not defined by unit vector");
        }
    }
}

TEST(UnitsTest, conversionsAreBitExact)
{
    // Exact comparison fixes the order of the multiplications, since another grouping could round
    // differently. 31680 units make one mile, so one unit is 0.0000508 km.
    EXPECT_EQ(lengthToKilometres(31680), 31680.0 * 3.1565656565656566e-05 * 1.609344);
    EXPECT_DOUBLE_EQ(lengthToKilometres(31680), 1.609344);
    EXPECT_EQ(lengthToKilometres(1), 3.1565656565656566e-05 * 1.609344);
    EXPECT_DOUBLE_EQ(lengthToKilometres(1), 0.0000508);
    EXPECT_EQ(lengthToKilometres(-31680), -lengthToKilometres(31680));
    // A full turn spans 2^32, so 0x40000000 is a quarter of it; values with the top bit set are
    // negative angles.
    EXPECT_EQ(angleToDegrees(0x40000000), 90.0);
    EXPECT_EQ(angleToDegrees(std::int32_t(0x80000000u)), -180.0);
    EXPECT_EQ(angleToDegrees(std::int32_t(0xC0000000u)), -90.0);
    // The low 16 bits are the fraction: 98304 / 65536 = 1.5.
    EXPECT_EQ(scaleToFactor(0x00018000), 1.5);
    EXPECT_EQ(scaleToFactor(0x00010000), 1.0);
}

} // namespace
