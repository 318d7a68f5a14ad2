/*
 * Builds a track 3DO whose root list holds an index and one section, reads it under the track's
 * own name, and checks how the section's eight children are split up. The first seven are handed
 * out by group and position, the eighth as the link, and comparing keys proves that the order of
 * the list is kept.
 */
#include "objects3d/N2TrackDetailSplit.h"

#include "objects3d/N2TrackSections.h"
#include "objects3d/ThreeDObjectNull.h"
#include "objects3d/ThreeDObjectRoot.h"
#include "tests/fixtures/TdoBuilder.h"
#include "tests/objects3d/TdoTestFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(N2TrackDetailSplitTest, groupsOfFourTwoAndOneThenTheLink)
{
    TdoBuilder b;
    const auto index = b.numbers({});
    std::vector<std::int32_t> children;
    for (int i = 0; i < 7; ++i)
        children.push_back(b.add(15, {0, 0, 0, 0}));
    children.push_back(b.numbers({1, 2, 3, 4}));
    const auto section = b.list(children);
    b.root(b.list({index, section}));
    TdoTestFactory factory("oval");
    const auto file = factory.read(b.bytes(), "oval");

    auto& root = dynamic_cast<ThreeDObjectRoot&>(*file->root());
    auto& sections = dynamic_cast<N2TrackSections&>(*root.child(0));
    EXPECT_EQ(sections.sectionCount(), 1u) << "a list of exactly two";
    EXPECT_EQ(sections.index()->key(), index);
    EXPECT_NE(dynamic_cast<ThreeDObjectNull*>(sections.extraChild().get()), nullptr);

    auto& split = dynamic_cast<N2TrackDetailSplit&>(*sections.section(0));
    EXPECT_EQ(split.key(), section);
    EXPECT_EQ(split.groupCount(), 3u);
    // Group 3 is past the last group and answers 0 instead of failing.
    EXPECT_EQ(std::vector<std::uint32_t>({split.groupSize(0), split.groupSize(1), split.groupSize(2), split.groupSize(3)}),
        std::vector<std::uint32_t>({4, 2, 1, 0}));
    // A group's first child follows the groups before it: group 1 starts at entry 4, group 2 at 4
    // + 2 = 6.
    EXPECT_EQ(split.child(0, 3)->key(), children[3]);
    EXPECT_EQ(split.child(1, 0)->key(), children[4]);
    EXPECT_EQ(split.child(1, 1)->key(), children[5]);
    EXPECT_EQ(split.child(2, 0)->key(), children[6]);
    EXPECT_EQ(split.link()->key(), children[7]);
    EXPECT_EQ(split.link()->typeName(), "16");
}

} // namespace
