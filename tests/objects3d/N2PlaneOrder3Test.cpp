/*
 * Checks the plane and the child order of plane records, types 6 to 11. Each record carries five
 * words for the plane, followed by its child keys. The first test varies the words for one class
 * and compares normal and distance, and the second gives all six classes the same plane but
 * different child lists.
 */
#include "objects3d/N2PlaneOrder3.h"

#include "objects3d/N2PlaneCullFront.h"
#include "objects3d/N2PlaneOrder2.h"
#include "objects3d/N2PlaneOrder2CullFront.h"
#include "objects3d/N2PlaneOrder3CullFront.h"
#include "objects3d/N2PlaneOrder4CullFrontBack.h"
#include "tests/fixtures/TdoBuilder.h"
#include "tests/objects3d/TdoTestFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(N2PlaneOrder3Test, planeComesFromTheFiveRecordWords)
{
    // Words 0 to 2 are the signed normal; words 3 and 4 are the high and low halves of a signed
    // 64-bit distance. Both are divided by the normal's length, and the distance is also scaled by
    // 1.609344 / 31680. {3, -4, 0} has length 5, which gives 0.6 and -0.8 and divides 2^32 by 5. A
    // zero normal stays zero and its distance skips the division by length.
    const struct {
        std::vector<std::uint32_t> words;
        double x, y, z, distance;
    } cases[] = {
        {{0, 0, 2, 0, 63360}, 0, 0, 1, 1.609344},
        {{0, 0, 0, 0, 100}, 0, 0, 0, 100 / 31680.0 * 1.609344},
        {{0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF}, 0, 0, 0, -1 / 31680.0 * 1.609344},
        {{3, 0xFFFFFFFC, 0, 1, 0}, 0.6, -0.8, 0, 4294967296.0 / 5 / 31680.0 * 1.609344},
    };
    for (const auto& c : cases) {
        TdoBuilder b;
        const auto key = b.plane(10, c.words, {-1, -1, -1});
        TdoTestFactory factory;
        const auto file = factory.read(b.bytes());
        const Plane plane = dynamic_cast<N2PlaneOrder3&>(*file->object(key)).plane();
        EXPECT_DOUBLE_EQ(plane.normalX(), c.x);
        EXPECT_DOUBLE_EQ(plane.normalY(), c.y);
        EXPECT_DOUBLE_EQ(plane.normalZ(), c.z);
        // The tolerance grows with the value: the last case is about 43,637, where a fixed 1e-12
        // would be finer than a double can hold.
        EXPECT_NEAR(plane.distance(), c.distance, 1e-12 * std::max(1.0, std::abs(c.distance)));
    }
}

TEST(N2PlaneOrder3Test, everyPlaneKindResolvesItsChildrenInRecordOrder)
{
    TdoBuilder b;
    const std::vector<std::uint32_t> plane{0, 1, 0, 0, 0};
    const auto a = b.numbers({});
    const auto c = b.numbers({});
    const auto d = b.numbers({});
    const auto e = b.numbers({});
    const auto cull = b.plane(6, plane, {a});
    const auto two = b.plane(11, plane, {a, c});
    const auto twoCull = b.plane(7, plane, {c, a});
    const auto three = b.plane(10, plane, {a, c, d});
    const auto threeCull = b.plane(9, plane, {d, c, a});
    // Listing the children against their order of creation shows up a getter that swaps slots or
    // goes by key.
    const auto four = b.plane(8, plane, {e, d, c, a});
    TdoTestFactory factory;
    const auto file = factory.read(b.bytes());
    auto key = [](const Handle<ThreeDObject>& node) { return node->key(); };
    EXPECT_EQ(key(dynamic_cast<N2PlaneCullFront&>(*file->object(cull)).child()), a);
    auto& p2 = dynamic_cast<N2PlaneOrder2&>(*file->object(two));
    EXPECT_EQ(std::vector<std::int32_t>({key(p2.child0()), key(p2.child1())}), std::vector<std::int32_t>({a, c}));
    auto& p2c = dynamic_cast<N2PlaneOrder2CullFront&>(*file->object(twoCull));
    EXPECT_EQ(std::vector<std::int32_t>({key(p2c.child0()), key(p2c.child1())}), std::vector<std::int32_t>({c, a}));
    auto& p3 = dynamic_cast<N2PlaneOrder3&>(*file->object(three));
    EXPECT_EQ(std::vector<std::int32_t>({key(p3.child0()), key(p3.child1()), key(p3.child2())}), std::vector<std::int32_t>({a, c, d}));
    auto& p3c = dynamic_cast<N2PlaneOrder3CullFront&>(*file->object(threeCull));
    EXPECT_EQ(std::vector<std::int32_t>({key(p3c.child0()), key(p3c.child1()), key(p3c.child2())}), std::vector<std::int32_t>({d, c, a}));
    auto& p4 = dynamic_cast<N2PlaneOrder4CullFrontBack&>(*file->object(four));
    EXPECT_EQ(std::vector<std::int32_t>({key(p4.child0()), key(p4.child1()), key(p4.child2()), key(p4.child3())}),
        std::vector<std::int32_t>({e, d, c, a}));
    EXPECT_EQ(p4.plane().normalY(), 1.0);
}

} // namespace
