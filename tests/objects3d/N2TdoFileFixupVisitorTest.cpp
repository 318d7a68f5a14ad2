/*
 * Checks the changes made to the node graph as a file is read. In the file named after its
 * directory, plain lists under the root become track sections, detail splits, an index and links,
 * and any other shape is an error. In every file, textured polygons below a texture node get their
 * coordinates divided by that texture's size. Nodes are replaced or altered under their existing
 * keys, so one reached by two paths is met the second time in its changed form. The tests look at
 * the finished graph or, through readError, at the message that ended the reading.
 */
#include "objects3d/N2TdoFile.h"

#include "foundation/XAssumption.h"
#include "objects3d/ThreeDObjectNull.h"
#include "objects3d/ThreeDObjectPolygon.h"
#include "objects3d/ThreeDObjectRoot.h"
#include "objects3d/ThreeDObjectTrackDetailSplit.h"
#include "objects3d/ThreeDObjectTrackIndex.h"
#include "objects3d/ThreeDObjectTrackLink.h"
#include "objects3d/ThreeDObjectTrackSections.h"
#include "objects3d/ThreeDObjectVisitor.h"
#include "tests/fixtures/TdoBuilder.h"
#include "tests/objects3d/TdoTestFactory.h"

#include <gtest/gtest.h>

namespace {

std::string assumption(const std::string& detail)
{
    return XAssumption::kPrefix + detail;
}

// Gives the message that ended the reading, or "" if the file was read, so one comparison covers
// both outcomes.
std::string readError(TdoTestFactory& factory, const std::vector<unsigned char>& bytes, const std::string& name)
{
    try {
        factory.read(bytes, name);
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

// A valid record that is neither an object list nor a number list, used as filler and as the wrong
// type in the error cases.
std::int32_t u1(TdoBuilder& builder)
{
    return builder.add(15, {0, 0, 0, 0});
}

/// A section list of seven U1 children and a link.
std::int32_t section(TdoBuilder& builder, std::int32_t link, std::size_t children = 7)
{
    std::vector<std::int32_t> keys;
    for (std::size_t i = 0; i < children; ++i)
        keys.push_back(u1(builder));
    // The link has to come last. With seven children before it the list has the eight entries a
    // detail split requires.
    keys.push_back(link);
    return builder.list(keys);
}

/// The main object of a track: an index and two sections.
TdoBuilder track()
{
    TdoBuilder builder;
    const std::int32_t index = builder.numbers({10, 20, 30});
    const std::int32_t first = section(builder, builder.numbers({1, 2, 3, 4}));
    const std::int32_t second = section(builder, builder.numbers({5, 6, 7, 8}));
    // The first entry is the index and the rest are sections.
    builder.root(builder.list({index, first, second}));
    return builder;
}

// Counts the track nodes met on a walk from the root, which shows that the replacements are linked
// into the graph and not just stored under their keys.
class Counter : public ThreeDObjectVisitor {
public:
    int indexes = 0, links = 0, nulls = 0, splits = 0;
    void visitTrackIndex(ThreeDObjectTrackIndex&) override { ++indexes; }
    void visitTrackLink(ThreeDObjectTrackLink&) override { ++links; }
    void visitNull(ThreeDObjectNull&) override { ++nulls; }
    bool beginTrackDetailSplit(ThreeDObjectTrackDetailSplit&) override
    {
        ++splits;
        // True lets the walk go on into the split, where the link is.
        return true;
    }
};

TEST(N2TdoFileFixupVisitorTest, mainFileGetsItsTrackStructure)
{
    // The name given to the factory is the directory's; reading a file under the same name makes
    // it the main file.
    TdoTestFactory factory("oval");
    const auto file = factory.read(track().bytes(), "oval");
    auto* root = dynamic_cast<ThreeDObjectRoot*>(file->root().get());
    ASSERT_NE(root, nullptr);
    const auto top = root->child(0);
    auto* sections = dynamic_cast<ThreeDObjectTrackSections*>(top.get());
    ASSERT_NE(sections, nullptr);
    // The replacement still reports the type of the list record it came from.
    EXPECT_EQ(sections->typeName(), "4");
    ASSERT_EQ(sections->sectionCount(), 2u);
    auto* index = dynamic_cast<ThreeDObjectTrackIndex*>(sections->index().get());
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->count(), 3u);
    EXPECT_EQ(index->value(2), 30u);
    // Section 1 is the third list entry, as the index is not counted; its link therefore starts
    // with 5.
    auto* split = dynamic_cast<ThreeDObjectTrackDetailSplit*>(sections->section(1).get());
    ASSERT_NE(split, nullptr);
    auto* link = dynamic_cast<ThreeDObjectTrackLink*>(split->link().get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->count(), 4u);
    EXPECT_EQ(link->value(0), 5u);
    // Nothing in the list supplies the extra child, so it is the null node. It is also the single
    // null counted by the walk below.
    EXPECT_NE(dynamic_cast<ThreeDObjectNull*>(sections->extraChild().get()), nullptr);

    Counter counter;
    file->root()->accept(counter);
    EXPECT_EQ(counter.indexes, 1);
    EXPECT_EQ(counter.splits, 2);
    EXPECT_EQ(counter.links, 2);
    EXPECT_EQ(counter.nulls, 1);
}

TEST(N2TdoFileFixupVisitorTest, onlyTheFileNamedExactlyAfterItsDirectoryIsTheMainFile)
{
    TdoBuilder builder;
    builder.root(builder.numbers({1}));
    TdoTestFactory factory("oval");
    // The comparison is case-sensitive: "Oval" is an ordinary file, whose root may hold a number
    // list. The same bytes read as "oval" fail because an object list is required there.
    EXPECT_EQ(readError(factory, builder.bytes(), "Oval"), "");
    EXPECT_EQ(readError(factory, builder.bytes(), "oval"), assumption("N2 3DO type not object list"));
    EXPECT_EQ(readError(factory, TdoBuilder().bytes(), "oval"), assumption("N2 3DO type not object list"))
        << "the null node under the root";
    EXPECT_EQ(readError(factory, track().bytes(), "Oval"), "");
}

// Each case breaks one rule of the track structure and keeps the rest valid, so the message can
// come from that rule alone.
TEST(N2TdoFileFixupVisitorTest, mainFileStructureErrors)
{
    const struct {
        const char* what;
        std::function<TdoBuilder()> build;
        std::string error;
    } cases[] = {
        {"top list of one", [] { TdoBuilder b; b.root(b.list({b.numbers({})})); return b; },
            assumption("N2 3DO TrackSections count less than 2")},
        {"index not a number list", [] { TdoBuilder b; const auto s = section(b, b.numbers({1, 2, 3, 4}));
            b.root(b.list({u1(b), s})); return b; }, assumption("N2 3DO type not number list")},
        {"section not an object list", [] { TdoBuilder b; b.root(b.list({b.numbers({}), u1(b)})); return b; },
            assumption("N2 3DO type not object list")},
        {"section of seven", [] { TdoBuilder b; const auto s = section(b, b.numbers({1, 2, 3, 4}), 6);
            // Six fillers and the link make seven entries, one short of the required eight.
            b.root(b.list({b.numbers({}), s})); return b; }, assumption("N2 3DO TrackDetailSplit count not 8")},
        {"link of three", [] { TdoBuilder b; const auto s = section(b, b.numbers({1, 2, 3}));
            b.root(b.list({b.numbers({}), s})); return b; }, assumption("N2 3DO TrackLink count not 4")},
        {"link not a number list", [] { TdoBuilder b; const auto s = section(b, u1(b));
            b.root(b.list({b.numbers({}), s})); return b; }, assumption("N2 3DO type not number list")},
        {"link shared by two sections", [] { TdoBuilder b; const auto link = b.numbers({1, 2, 3, 4});
            // Converting the first section replaces the node under the shared key with a track
            // link. The second section then finds no number list there, so a link cannot be
            // shared.
            const auto s1 = section(b, link); const auto s2 = section(b, link);
            b.root(b.list({b.numbers({}), s1, s2})); return b; }, assumption("N2 3DO type not number list")},
        {"section listed twice", [] { TdoBuilder b; const auto s = section(b, b.numbers({1, 2, 3, 4}));
            // The same happens one level up: after the first conversion the key holds a detail
            // split, which no longer counts as an object list.
            b.root(b.list({b.numbers({}), s, s})); return b; }, assumption("N2 3DO type not object list")},
        {"missing section", [] { TdoBuilder b; b.root(b.list({b.numbers({}), 1000})); return b; },
            assumption("N2 3DO file nonexistent subobject referenced")},
    };
    for (const auto& c : cases) {
        TdoTestFactory factory("oval");
        EXPECT_EQ(readError(factory, c.build().bytes(), "oval"), c.error) << c.what;
        // Outside the main file the same bytes must read, as these rules do not apply. The missing
        // section is the exception, since key 1000 has no record and fails in any file.
        EXPECT_EQ(readError(factory, c.build().bytes(), "other"),
            std::string(c.what) == "missing section" ? c.error : "") << c.what << " outside the main file";
    }
}

// Looks the polygon up after the reading, so the result is the coordinate as the fixups left it.
// The cast to the common base serves all textured subtypes.
TextureVertex texel(const Handle<N2TdoFile>& file, std::int32_t key, std::uint32_t corner = 0)
{
    return dynamic_cast<ThreeDObjectPolygon&>(*file->object(key)).textureVertex(corner);
}

TEST(N2TdoFileFixupVisitorTest, texturedPolygonsAreScaledToTheTextureInForce)
{
    TdoTestFactory factory;
    // The first level sets the scale. 0x001F003F is (63, 31), which becomes (1, 1) for 64 by 32;
    // dividing by the second level's 31 and 15 would give more than 2.
    factory.addTexture("wall", {{64, 32}, {32, 16}});
    TdoBuilder b;
    const std::uint32_t wall = b.string("wall");
    const auto inside = b.polygon(1, 0, {0}, {0x001F003F});
    const auto inside2 = b.polygon(2, 0, {0}, {0x000F001F});
    const auto outside = b.polygon(2, 0, {0}, {0x001F003F});
    const auto texture = b.wrapper(b.list({inside, inside2}), 1, {wall});
    // The last polygon is a sibling that follows the texture node, so its raw (63, 31) shows that
    // the texture stops applying once its node is left.
    b.root(b.list({texture, outside}));
    const auto file = factory.read(b.bytes());
    EXPECT_EQ(texel(file, inside), TextureVertex(1.0, 1.0));
    EXPECT_EQ(texel(file, inside2), TextureVertex(31.0 / 63, 15.0 / 31));
    EXPECT_EQ(texel(file, outside), TextureVertex(63, 31));
    // One texture node makes one request, however many polygons lie below it.
    EXPECT_EQ(factory.mipRequests, (std::vector<std::string>{"wall."}));
}

TEST(N2TdoFileFixupVisitorTest, innerTextureWinsUntilItCloses)
{
    TdoTestFactory factory;
    factory.addTexture("outer", {{11, 21}});
    factory.addTexture("inner", {{101, 201}});
    TdoBuilder b;
    const std::uint32_t outer = b.string("outer");
    const std::uint32_t inner = b.string("inner");
    const auto polyA = b.polygon(3, 0, {0}, {100 << 16 | 50}, {0xFFFFFFFF});
    const auto polyB = b.polygon(1, 0, {0}, {10 << 16 | 5});
    const auto innerNode = b.wrapper(polyA, 5, {inner, 9});
    // polyB comes after the inner node, so the outer texture has to be back in force for it. The
    // inner one gives 50 / 100 and 100 / 200, the outer one 5 / 10 and 10 / 20; any mix-up would
    // miss 0.5.
    b.root(b.wrapper(b.list({innerNode, polyB}), 1, {outer}));
    const auto file = factory.read(b.bytes());
    EXPECT_EQ(texel(file, polyA), TextureVertex(0.5, 0.5));
    EXPECT_EQ(texel(file, polyB), TextureVertex(0.5, 0.5));
}

TEST(N2TdoFileFixupVisitorTest, sharedPolygonIsScaledByTheFirstTextureOnly)
{
    TdoTestFactory factory;
    factory.addTexture("a", {{3, 3}});
    factory.addTexture("b", {{5, 5}});
    TdoBuilder b;
    const std::uint32_t a = b.string("a");
    const std::uint32_t second = b.string("b");
    const auto poly = b.polygon(1, 0, {0}, {2 << 16 | 2});
    // The first path divides 2 by 3 - 1 and gets 1.0. Scaling again on the second path would leave
    // 1 / 4.
    b.root(b.list({b.wrapper(poly, 1, {a}), b.wrapper(poly, 1, {second})}));
    const auto file = factory.read(b.bytes());
    EXPECT_EQ(texel(file, poly), TextureVertex(1.0, 1.0));
}

TEST(N2TdoFileFixupVisitorTest, texturesThatCannotScaleAreRefused)
{
    const struct {
        const char* what;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> levels;
        std::string error;
    } cases[] = {
        {"no levels", {}, assumption("N2 3DO texture has no levels")},
        {"one texel wide", {{1, 8}}, assumption("N2 3DO texture too small to normalise texture vertices")},
        {"one texel high", {{8, 1}}, assumption("N2 3DO texture too small to normalise texture vertices")},
        {"empty", {{0, 0}}, assumption("N2 3DO texture too small to normalise texture vertices")},
    };
    for (const auto& c : cases) {
        TdoTestFactory factory;
        factory.addTexture("t", c.levels);
        TdoBuilder b;
        const std::uint32_t name = b.string("t");
        b.root(b.wrapper(b.polygon(1, 0, {0}, {0}), 1, {name}));
        EXPECT_EQ(readError(factory, b.bytes(), "object"), c.error) << c.what;

        // The size matters only once a textured polygon has to be scaled, so the same unusable
        // texture is accepted above a plain polygon.
        TdoBuilder plain;
        const std::uint32_t plainName = plain.string("t");
        plain.root(plain.wrapper(plain.polygon(0, 0, {0}), 1, {plainName}));
        EXPECT_EQ(readError(factory, plain.bytes(), "object"), "") << c.what << ": a polygon without texture coordinates";
    }
}

TEST(N2TdoFileFixupVisitorTest, aTextureTheFactoryCannotFindEndsTheReading)
{
    TdoTestFactory factory;
    TdoBuilder b;
    const std::uint32_t name = b.string("missing");
    // The polygon is plain and needs no scaling, yet the reading fails: the texture is opened for
    // its node, not on demand by a polygon.
    b.root(b.wrapper(b.polygon(0, 0, {}), 1, {name}));
    EXPECT_EQ(readError(factory, b.bytes(), "object"), assumption("N2 subfile not found"));
}

} // namespace
