/*
 * Checks how a line record turns its list of vertex indexes into segments, with a bad index
 * raising only when that end point is requested.
 */
#include "objects3d/N2Line.h"

#include "foundation/XAssumption.h"
#include "tests/fixtures/TdoBuilder.h"
#include "tests/objects3d/TdoTestFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(N2LineTest, segmentsJoinConsecutiveVertices)
{
    TdoBuilder b;
    b.vertex(0, 0, 0).vertex(31680, 0, 0).vertex(0, 31680, 0);
    const auto none = b.line(0, 0, {});
    const auto one = b.line(0, 0, {2});
    // Segment i runs from entry i to entry i + 1, so segment 1 of {2, 0, 1} joins vertices 0 and
    // 1.
    const auto three = b.line(0, 3, {2, 0, 1});
    const auto bad = b.line(0, 0, {0, 9});
    TdoTestFactory factory;
    const auto file = factory.read(b.bytes());
    // The count is the number of entries minus one and is signed, so an empty line gives -1.
    EXPECT_EQ(dynamic_cast<N2Line&>(*file->object(none)).segmentCount(), -1);
    EXPECT_EQ(dynamic_cast<N2Line&>(*file->object(one)).segmentCount(), 0);
    auto& line = dynamic_cast<N2Line&>(*file->object(three));
    ASSERT_EQ(line.segmentCount(), 2);
    EXPECT_EQ(line.segmentStartIndex(1), 0u);
    EXPECT_EQ(line.segmentEndIndex(1), 1u);
    EXPECT_EQ(line.segmentStart(0), Vertex(0, 1.609344, 0));
    EXPECT_EQ(line.segmentEnd(1), Vertex(1.609344, 0, 0));
    EXPECT_EQ(line.colour(), Colour(3, 252, 1, 255));
    EXPECT_THROW(dynamic_cast<N2Line&>(*file->object(bad)).segmentEnd(0), XAssumption);
}

} // namespace
