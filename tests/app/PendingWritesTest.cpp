#include "app/PendingWrites.h"

#include "tests/fixtures/MemberWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

TEST(PendingWritesTest, blocksGoToTheirPlacesInOrderAndTheWindowStaysWhereItWas)
{
    MemberWindow member(Bytes(10, 0));
    PendingWrites writes;
    writes.add(6, {1, 2, 3, 4});
    writes.add(0, {5, 6});
    writes.add(7, {9}); // found later, so written later
    member.window()->seek(3);
    EXPECT_EQ(member.member(), Bytes(10, 0)); // nothing written before writeTo

    writes.writeTo(member.window());
    EXPECT_EQ(member.member(), Bytes({5, 6, 0, 0, 0, 0, 1, 9, 3, 4}));
    EXPECT_EQ(member.window()->position(), 3u);
    EXPECT_TRUE(member.guardsIntact());
}

} // namespace
