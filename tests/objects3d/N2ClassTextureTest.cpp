/*
 * Checks nodes that refer to other things by name, number, key or vertex index. A TdoBuilder
 * collects records and hands back their keys, the TdoTestFactory reads the resulting bytes, and
 * the file's object(key) returns the node, which the dynamic_cast both checks and opens up to the
 * class's own getters. Display classes and textures are resolved when a getter asks for them, so a
 * file may read without error and still hold a node whose getter raises.
 */
#include "objects3d/N2ClassTexture.h"

#include "foundation/XAssumption.h"
#include "objects3d/N2DisplayClass.h"
#include "objects3d/N2DistanceSplitter.h"
#include "objects3d/N2ExtObject.h"
#include "objects3d/N2ScaledBitmap.h"
#include "objects3d/N2StateSplitter.h"
#include "objects3d/N2Texture.h"
#include "objects3d/N2U1.h"
#include "tests/fixtures/TdoBuilder.h"
#include "tests/objects3d/TdoTestFactory.h"

#include <gtest/gtest.h>

namespace {

std::string assumption(const std::string& detail)
{
    return XAssumption::kPrefix + detail;
}

// Numbers 13 and 27 both map to 17, while 16 has no mapping. The file that holds 16 must still
// read; the error belongs to the displayClass() call on that one node.
TEST(N2ClassTextureTest, displayClassIsMappedOnAccessNotOnReading)
{
    TdoBuilder b;
    const auto child = b.numbers({});
    const auto known = b.wrapper(child, 4, {13});
    const auto unknown = b.wrapper(child, 4, {16});
    const auto name = b.string("wall");
    const auto classTexture = b.wrapper(child, 5, {name, 27});
    TdoTestFactory factory;
    const auto file = factory.read(b.bytes());
    EXPECT_EQ(dynamic_cast<N2DisplayClass&>(*file->object(known)).displayClass(), 17);
    EXPECT_EQ(dynamic_cast<N2DisplayClass&>(*file->object(known)).child()->key(), child);
    try {
        dynamic_cast<N2DisplayClass&>(*file->object(unknown)).displayClass();
        // Ends the test if the call returns normally, since otherwise a missing error would pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const XAssumption& e) {
        EXPECT_EQ(e.what(), assumption("N2 3DO unknown display class"));
    }
    auto& node = dynamic_cast<N2ClassTexture&>(*file->object(classTexture));
    EXPECT_EQ(node.displayClass(), 17);
    EXPECT_EQ(node.name(), "wall");
    EXPECT_EQ(node.child()->key(), child);
}

TEST(N2ClassTextureTest, texturesOpenTheirNamedFileThroughTheFactoryEachTime)
{
    TdoBuilder b;
    const auto name = b.string("wall");
    const auto texture = b.wrapper(-1, 1, {name});
    const auto classTexture = b.wrapper(-1, 5, {name, 0});
    TdoTestFactory factory;
    factory.addTexture("wall", {{4, 4}});
    const auto file = factory.read(b.bytes());
    // Drops whatever was requested during the reading, so the list compared below holds just the
    // two open calls.
    factory.mipRequests.clear();
    const auto first = dynamic_cast<N2Texture&>(*file->object(texture)).open();
    const auto second = dynamic_cast<N2ClassTexture&>(*file->object(classTexture)).open();
    EXPECT_EQ(first->levelCount(), 1u);
    // The handles are equal although the factory was asked once per open; each request is the
    // stored name with a dot added.
    EXPECT_TRUE(first == second);
    EXPECT_EQ(factory.mipRequests, (std::vector<std::string>{"wall.", "wall."}));
}

TEST(N2ClassTextureTest, externalObjectOpensAnotherObjectFile)
{
    TdoTestFactory factory;
    TdoBuilder other;
    other.root(other.numbers({5}));
    factory.read(other.bytes(), "other");
    TdoBuilder b;
    // The second word has to be zero, or the record is refused on reading.
    const auto ext = b.add(14, {b.string("other"), 0});
    const auto file = factory.read(b.bytes());
    auto& node = dynamic_cast<N2ExtObject&>(*file->object(ext));
    EXPECT_EQ(node.name(), "other");
    const auto opened = node.open();
    // Key 4 is the first record, because the PRIM data begins with the four-byte key of the root's
    // child.
    EXPECT_EQ(opened->object(4)->typeName(), "16");
}

TEST(N2ClassTextureTest, splittersSpritesAndUnknownWordsKeepTheirWords)
{
    TdoBuilder b;
    b.vertex(0, 0, 0).vertex(0, 0, 31680);
    const auto child = b.numbers({});
    const auto name = b.string("state");
    // Centre vertex 1 and a count of 2 are followed by pairs of distance and child key. 0xFFFF8440
    // is -31680 as a signed word, hence -1.609344, and key -1 names the null node.
    const auto distance = b.add(17, {0, 1, 0, 2, 31680, std::uint32_t(child), 0xFFFF8440, std::uint32_t(-1)});
    // Here the name comes second and the count fourth. The pair after them is a signed state,
    // 0xFFFFFFFE being -2, and a child key.
    const auto state = b.add(17, {4, name, 0, 1, 0xFFFFFFFE, std::uint32_t(child)});
    const auto sprite = b.add(3, {1, name, 0});
    const auto words = b.add(15, {1, 0xFFFFFFFF, 3, 4});
    TdoTestFactory factory;
    const auto file = factory.read(b.bytes());
    auto& d = dynamic_cast<N2DistanceSplitter&>(*file->object(distance));
    ASSERT_EQ(d.childCount(), 2u);
    EXPECT_DOUBLE_EQ(d.distance(0), 1.609344);
    EXPECT_DOUBLE_EQ(d.distance(1), -1.609344);
    EXPECT_EQ(d.child(0)->key(), child);
    EXPECT_EQ(d.child(1)->key(), -1);
    EXPECT_EQ(d.centreIndex(), 1u);
    EXPECT_EQ(d.centre(), Vertex(0, 0, 1.609344));
    auto& s = dynamic_cast<N2StateSplitter&>(*file->object(state));
    EXPECT_EQ(s.name(), "state");
    EXPECT_EQ(s.state(0), -2);
    EXPECT_EQ(s.child(0)->key(), child);
    auto& sprite3 = dynamic_cast<N2ScaledBitmap&>(*file->object(sprite));
    EXPECT_EQ(sprite3.position(), Vertex(0, 0, 1.609344));
    EXPECT_EQ(sprite3.positionIndex(), 1u);
    EXPECT_EQ(sprite3.name(), "state");
    EXPECT_EQ(sprite3.scale(), 1.0);
    auto& u1 = dynamic_cast<N2U1&>(*file->object(words));
    EXPECT_EQ(std::vector<std::uint32_t>({u1.word0(), u1.word1(), u1.word2(), u1.word3()}),
        std::vector<std::uint32_t>({1, 0xFFFFFFFF, 3, 4}));
}

} // namespace
