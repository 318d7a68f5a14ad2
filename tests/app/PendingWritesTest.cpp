/*
 * Checks that blocks queued with a position reach a member window only on writeTo, in the order
 * they were added, and that the window's own position survives the writing.
 */
#include "app/PendingWrites.h"

#include "tests/fixtures/MemberWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void add(PendingWrites& writes, std::uint32_t position, const Bytes& bytes)
{
    std::copy(bytes.begin(), bytes.end(), writes.add(position, std::uint32_t(bytes.size())));
}

TEST(PendingWritesTest, blocksGoToTheirPlacesInOrderAndTheWindowStaysWhereItWas)
{
    MemberWindow member(Bytes(10, 0));
    PendingWrites writes;
    add(writes, 6, {1, 2, 3, 4});
    add(writes, 0, {5, 6});
    add(writes, 7, {9}); // found later, so written later
    member.window()->seek(3);
    EXPECT_EQ(member.member(), Bytes(10, 0)); // nothing written before writeTo

    writes.writeTo(member.window());
    // Positions 6 to 9 first get 1, 2, 3, 4; then the block queued last puts 9 over the 2.
    EXPECT_EQ(member.member(), Bytes({5, 6, 0, 0, 0, 0, 1, 9, 3, 4}));
    EXPECT_EQ(member.window()->position(), 3u);
    EXPECT_TRUE(member.guardsIntact());
}

} // namespace
