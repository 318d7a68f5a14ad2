/*
 * Checks that nodes read from a 3DO file write themselves back byte for byte, and how keys and
 * locations differ: a key finds a node, a location is where it was last written and what its
 * parents store. The tests build bytes with TdoBuilder, read them through the factory, write
 * single nodes to a scratch file and compare. Missing children, nodes without a record and
 * attributes are covered too.
 */
#include "objects3d/ThreeDObject.h"

#include "foundation/XAssumption.h"
#include "objects3d/N2TdoFile.h"
#include "objects3d/ThreeDObjectRoot.h"
#include "objects3d/ThreeDObjectTrackSections.h"
#include "tests/fixtures/TdoBuilder.h"
#include "tests/objects3d/TdoTestFactory.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<unsigned char>;

/// What one node writes when asked to write itself at location.
Bytes written(TdoTestFactory& factory, const Handle<ThreeDObject>& node, std::int32_t location)
{
    // Each call starts from an empty out.bin, so the bytes returned come from this one write.
    const auto out = factory.createFile("out.bin");
    node->write(out, location);
    return factory.fileBytes("out.bin");
}

// A key is the byte offset of its record in what prim() returns, so the record is the size bytes
// starting there. The size must not reach past the end of that data.
Bytes recordOf(const TdoBuilder& builder, std::int32_t key, std::size_t size)
{
    const Bytes prim = builder.prim();
    return Bytes(prim.begin() + key, prim.begin() + key + std::ptrdiff_t(size));
}

TEST(ThreeDObjectTest, everyKindNamesItselfAndWritesItsRecordBackAsItWasRead)
{
    TdoBuilder b;
    b.vertex(1, 2, 3);
    const std::uint32_t name = b.string("name");
    const std::vector<std::uint32_t> plane{0, 0, 2, 0, 63360};
    const auto u1 = b.add(15, {1, 2, 3, 4});
    const auto other = b.add(15, {5, 6, 7, 8});
    // The sizes add up from a 5 byte header, the 4 byte kind and one more byte, followed by 4 byte
    // words. Kind 15 has four words, 5 + 4 * 4 = 21; kind 8 has five plane words and four
    // children, 5 + 20 + 16 = 41. Each splitter entry adds 8 bytes.
    const struct {
        const char* kind;
        const char* className;
        std::int32_t key;
        std::size_t size;
    } cases[] = {
        {"15", "N2U1", u1, 21},
        {"2.0", "N2Polygon", b.polygon(0, 7, {0, 0, 0}), 17 + 4 * 3},
        {"2.1", "N2TexturedPolygon", b.polygon(1, 7, {0, 0}, {0x00020001, 0x00040003}), 17 + 8 * 2},
        {"2.2", "N2TexturedPolygon2", b.polygon(2, 7, {0}, {0xFFFFFFFF}), 17 + 8},
        {"2.3", "N2TexturedGouraudPolygon", b.polygon(3, 7, {0, 0}, {0x10, 0x20}, {0x281E140A, 0xFFFFFFFF}), 17 + 12 * 2},
        {"3", "N2ScaledBitmap", b.add(3, {0, name, 0xDEADBEEF}), 17},
        {"4", "N2ObjectList", b.list({u1, other, u1}), 9 + 4 * 3},
        {"5.0", "N2U3", b.wrapper(u1, 0), 13},
        {"5.1", "N2Texture", b.wrapper(u1, 1, {name}), 17},
        {"5.4", "N2DisplayClass", b.wrapper(other, 4, {16}), 17},
        {"5.5", "N2ClassTexture", b.wrapper(u1, 5, {name, 3}), 21},
        {"6", "N2PlaneCullFront", b.plane(6, plane, {u1}), 29},
        {"7", "N2PlaneOrder2CullFront", b.plane(7, plane, {u1, other}), 33},
        {"8", "N2PlaneOrder4CullFrontBack", b.plane(8, plane, {u1, other, other, u1}), 41},
        {"9", "N2PlaneOrder3CullFront", b.plane(9, plane, {other, u1, other}), 37},
        {"10", "N2PlaneOrder3", b.plane(10, plane, {u1, u1, other}), 37},
        {"11", "N2PlaneOrder2", b.plane(11, {0xFFFFFFFF, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF}, {u1, other}), 33},
        {"13", "N2Transformation", b.add(13, {31680, 0xFFFFFFFF, 5, 0x40000000, 0x20000000, 0x10000000, 0x00018000, std::uint32_t(u1)}), 37},
        {"14", "N2ExtObject", b.add(14, {name, 0}), 13},
        {"16", "N2NumberList", b.numbers({9, 8, 7}), 9 + 4 * 3},
        {"17.0", "N2DistanceSplitter", b.add(17, {0, 0, 0x55, 2, 31680, std::uint32_t(u1), 0xFFFFFFFF, std::uint32_t(other)}), 21 + 8 * 2},
        {"17.4", "N2StateSplitter", b.add(17, {4, name, 0x66, 1, 0xFFFFFFFE, std::uint32_t(other)}), 21 + 8},
        {"19", "N2Transformation2", b.add(19, {1, 2, 3, 4, 5, 6, 7, std::uint32_t(other)}), 37},
        {"21", "N2Line", b.line(0x77, 300, {0, 0, 0, 0}), 17 + 4 * 4},
    };
    TdoTestFactory factory;
    const auto file = factory.read(b.bytes());
    for (const auto& c : cases) {
        const auto node = file->object(c.key);
        EXPECT_EQ(node->typeName(), c.kind);
        EXPECT_EQ(node->className(), c.className);
        // Writing each node at its own key keeps locations equal to keys, so child references in
        // later records still match the bytes read. Another location here would change what the
        // node's parents write.
        EXPECT_EQ(written(factory, node, c.key), recordOf(b, c.key, c.size)) << c.kind;
        EXPECT_EQ(node->location(), c.key);
    }
}

TEST(ThreeDObjectTest, childReferencesAreWrittenAsTheChildrensLocations)
{
    TdoBuilder b;
    const auto child = b.add(15, {0, 0, 0, 0});
    const auto list = b.list({child, -1});
    const auto splitter = b.add(17, {0, 0, 0, 1, 42, std::uint32_t(child)});
    TdoTestFactory factory;
    const auto file = factory.read(b.bytes());
    // Writing the child moves its location to 1000 while its key stays the same. The parents
    // written afterwards must hold 1000, which is 0xE8, 3 in little endian bytes, and the
    // reference -1 stays 0xFFFFFFFF.
    written(factory, file->object(child), 1000);
    EXPECT_EQ(file->object(child)->location(), 1000);
    EXPECT_EQ(file->object(child)->key(), child);
    EXPECT_EQ(written(factory, file->object(list), 2000), (Bytes{4, 0, 0, 0, 0, 2, 0, 0, 0, 0xE8, 3, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(written(factory, file->object(splitter), 3000),
        (Bytes{17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 42, 0, 0, 0, 0xE8, 3, 0, 0}));
}

TEST(ThreeDObjectTest, writeWithAMissingChildFailsBeforeAnyByte)
{
    TdoBuilder b;
    const std::vector<std::uint32_t> plane{0, 0, 1, 0, 0};
    // Key 1000 belongs to no record here, while -1 is a valid empty reference. In the first and
    // last entry a good reference comes before the bad one, so a writer that emits children as it
    // goes would leave bytes behind.
    const std::int32_t keys[] = {
        b.plane(10, plane, {-1, 1000, -1}),
        b.add(13, {0, 0, 0, 0, 0, 0, 0, 1000}),
        b.wrapper(1000, 0),
        b.list({-1, 1000}),
    };
    TdoTestFactory factory;
    const auto file = factory.read(b.bytes());
    for (std::int32_t key : keys) {
        const auto out = factory.createFile("out.bin");
        try {
            file->object(key)->write(out, 77);
            ADD_FAILURE() << key;
        } catch (const XAssumption& e) {
            EXPECT_EQ(e.what(), std::string(XAssumption::kPrefix) + "N2 3DO file nonexistent subobject referenced");
        }
        EXPECT_TRUE(factory.fileBytes("out.bin").empty()) << key;
        // The location is taken over even though the write failed.
        EXPECT_EQ(file->object(key)->location(), 77);
    }
}

TEST(ThreeDObjectTest, rootAndNullWriteNothing)
{
    TdoTestFactory factory;
    const auto file = factory.read(TdoBuilder().bytes());
    EXPECT_TRUE(written(factory, file->root(), 5).empty());
    EXPECT_TRUE(written(factory, file->object(-1), 5).empty());
}

TEST(ThreeDObjectTest, trackKindsWriteTheListsTheyWereBuiltFrom)
{
    TdoBuilder b;
    // The numbers are out of order so that a sorted copy would show.
    const auto index = b.numbers({3, 1, 2});
    std::vector<std::int32_t> eight;
    for (int i = 0; i < 7; ++i)
        eight.push_back(b.add(15, {0, 0, 0, 0}));
    const auto link = b.numbers({1, 2, 3, 4});
    eight.push_back(link);
    const auto section = b.list(eight);
    const auto top = b.list({index, section});
    b.root(top);
    TdoTestFactory factory("oval");
    const auto file = factory.read(b.bytes(), "oval");
    // Index and link are number lists of 9 + 4 * n bytes; section and top are object lists of the
    // same form, 9 + 4 * 8 = 41 and 9 + 4 * 2 = 17.
    const struct {
        std::int32_t key;
        std::size_t size;
    } cases[] = {{index, 9 + 4 * 3}, {link, 25}, {section, 41}, {top, 13 + 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(written(factory, file->object(c.key), c.key), recordOf(b, c.key, c.size)) << c.key;
        EXPECT_EQ(file->object(c.key)->location(), c.key);
    }
}

TEST(ThreeDObjectTest, attributesBelongToLinesSplittersAndSprites)
{
    TdoBuilder b;
    b.vertex(0, 0, 0);
    // The kinds without attributes hold nonzero words, so a plain word returned as an attribute
    // would be noticed.
    const struct {
        std::int32_t key;
        std::int32_t count;
        std::int32_t value;
    } cases[] = {
        {b.line(0x11, 0, {}), 1, 0x11},
        {b.add(17, {0, 0, 0x22, 0}), 1, 0x22},
        {b.add(17, {4, 0, 0x33, 0}), 1, 0x33},
        {b.add(3, {0, 0, 0x44}), 1, 0x44},
        {b.add(15, {0x55, 0x55, 0x55, 0x55}), 0, 0},
        {b.numbers({0x66}), 0, 0},
    };
    TdoTestFactory factory;
    const auto file = factory.read(b.bytes());
    for (const auto& c : cases) {
        const auto node = file->object(c.key);
        EXPECT_EQ(node->attributeCount(), c.count) << node->typeName();
        EXPECT_EQ(node->attribute(0), c.value) << node->typeName();
        // The index is ignored: 9 gives the same value as 0, and kinds with no attributes give 0
        // for both.
        EXPECT_EQ(node->attribute(9), c.value) << node->typeName();
        EXPECT_EQ(node->measureCount(), 0);
        EXPECT_EQ(node->measure(0), 0.0);
    }
}

} // namespace
