/*
 * Checks the four polygon subtypes: plain, two textured ones and a textured one with vertex
 * colours. Corner indexes and the polygon's own colour are resolved on access, while the scaled
 * vertex colours are fixed during reading. Texture coordinates start as raw texel numbers and are
 * divided down by normaliseTextureVertices. Getters that a class does not support raise an error,
 * which errorOf turns into text for comparison.
 */
#include "objects3d/N2Polygon.h"

#include "foundation/XAssumption.h"
#include "objects3d/N2TexturedGouraudPolygon.h"
#include "objects3d/N2TexturedPolygon.h"
#include "objects3d/N2TexturedPolygon2.h"
#include "tests/fixtures/TdoBuilder.h"
#include "tests/objects3d/TdoTestFactory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::string assumption(const std::string& detail)
{
    return XAssumption::kPrefix + detail;
}

// Returns the message of whatever std::exception the call raises, or "" if it returns, so
// comparing with "" asserts success.
std::string errorOf(const std::function<void()>& call)
{
    try {
        call();
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(N2PolygonTest, cornersResolveThroughTheFileWhenAsked)
{
    TdoBuilder b;
    b.vertex(0, 0, 0).vertex(31680, 0, -31680);
    // The file has two vertices, so index 5 is bad. Corner 0 names vertex 1, which is why
    // vertex(0) gives the second vertex added.
    const auto key = b.polygon(0, 200, {1, 0, 5});
    TdoTestFactory factory;
    const auto file = factory.read(b.bytes());
    auto& polygon = dynamic_cast<N2Polygon&>(*file->object(key));
    ASSERT_EQ(polygon.vertexCount(), 3u);
    EXPECT_EQ(polygon.vertexIndex(2), 5u);
    EXPECT_EQ(polygon.vertex(0), Vertex(1.609344, 0, -1.609344));
    EXPECT_EQ(polygon.colour(), Colour(200, 55, 100, 255));
    EXPECT_EQ(errorOf([&] { polygon.vertex(2); }), assumption("N2 3DO file nonexistent vertex referenced"))
        << "a bad index fails on access, not on reading";
}

// The palette ends at index 255, so 256 is the first bad one. Subtype 3 is left out of the loop
// because it needs its colour while being read and fails there.
TEST(N2PolygonTest, badColourIndexFailsOnAccessExceptForShadedPolygons)
{
    TdoBuilder b;
    const auto plain = b.polygon(0, 256, {});
    const auto textured = b.polygon(1, 1000, {});
    TdoTestFactory factory;
    const auto file = factory.read(b.bytes());
    for (const auto key : {plain, textured}) {
        auto& polygon = dynamic_cast<ThreeDObjectPolygon&>(*file->object(key));
        EXPECT_EQ(errorOf([&] { polygon.colour(); }), assumption("N2 3DO nonexistent colour referenced"));
    }
}

TEST(N2PolygonTest, capabilitiesEachClassLacksRaiseTheirMessages)
{
    TdoBuilder b;
    const std::int32_t keys[] = {
        b.polygon(0, 0, {0}),
        b.polygon(1, 0, {0}, {0}),
        b.polygon(2, 0, {0}, {0}),
        b.polygon(3, 0, {0}, {0}, {0}),
    };
    // Entry i describes the polygon at keys[i], so the two arrays must stay in the same order.
    const struct {
        bool textures, colours;
    } capabilities[] = {{false, false}, {true, false}, {true, false}, {true, true}};
    TdoTestFactory factory;
    const auto file = factory.read(b.bytes());
    for (int i = 0; i < 4; ++i) {
        auto& polygon = dynamic_cast<ThreeDObjectPolygon&>(*file->object(keys[i]));
        // Adds the type name to any failure below, since the same checks run for all four classes.
        SCOPED_TRACE(polygon.typeName());
        EXPECT_FALSE(polygon.hasDisplayClass());
        EXPECT_FALSE(polygon.hasVertexNormals());
        EXPECT_EQ(polygon.hasTextureVertices(), capabilities[i].textures);
        EXPECT_EQ(polygon.hasVertexColours(), capabilities[i].colours);
        EXPECT_EQ(errorOf([&] { polygon.displayClass(); }), assumption("Attempted to get display class of classless polygon"));
        EXPECT_EQ(errorOf([&] { polygon.vertexNormal(0); }), assumption("Attempted to get vertex normal of non-shaded polygon"));
        EXPECT_EQ(errorOf([&] { polygon.textureVertex(0); }),
            capabilities[i].textures ? "" : assumption("Attempted to get texture vertex of non-textured polygon"));
        EXPECT_EQ(errorOf([&] { polygon.vertexColour(0); }),
            capabilities[i].colours ? "" : assumption("Attempted to get vertex colour of non-shaded polygon"));
    }
}

TEST(N2PolygonTest, textureWordsNormaliseOnce)
{
    TdoBuilder b;
    // The low half of a texture word is the first coordinate and the high half the second, both
    // unsigned: 0x00200010 is (16, 32), and 0xFFFF0000 is (0, 65535).
    const auto key = b.polygon(1, 0, {0, 0}, {0x00200010, 0xFFFF0000});
    TdoTestFactory factory;
    const auto file = factory.read(b.bytes());
    auto& polygon = dynamic_cast<N2TexturedPolygon&>(*file->object(key));
    EXPECT_EQ(polygon.textureVertex(0), TextureVertex(16, 32));
    EXPECT_EQ(polygon.textureVertex(1), TextureVertex(0, 65535));
    // The divisor is the size minus one, so the last texel lands on 1.0: 16 / (17 - 1) and 32 /
    // (33 - 1).
    polygon.normaliseTextureVertices(17, 33);
    EXPECT_EQ(polygon.textureVertex(0), TextureVertex(1.0, 1.0));
    polygon.normaliseTextureVertices(2, 2);
    EXPECT_EQ(polygon.textureVertex(0), TextureVertex(1.0, 1.0));
}

TEST(N2PolygonTest, normalisingAgainstATextureNarrowerThanTwoTexelsIsRefused)
{
    // A size of 1 would make the divisor zero and a size of 0 has no last texel. Each pair spoils
    // one dimension, so both have to be checked.
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{0, 8}, {1, 8}, {8, 0}, {8, 1}};
    for (const auto& [width, height] : sizes) {
        TdoBuilder b;
        const auto key = b.polygon(2, 0, {0}, {0x00010001});
        TdoTestFactory factory;
        const auto file = factory.read(b.bytes());
        auto& polygon = dynamic_cast<N2TexturedPolygon2&>(*file->object(key));
        EXPECT_EQ(errorOf([&] { polygon.normaliseTextureVertices(width, height); }),
            assumption("N2 3DO texture too small to normalise texture vertices"))
            << width << " x " << height;
        EXPECT_EQ(polygon.textureVertex(0), TextureVertex(1, 1)) << "left as read";
        // The refused call must neither change the coordinates nor mark them as normalised. This
        // one then divides 1 by 2 and by 4.
        polygon.normaliseTextureVertices(3, 5);
        EXPECT_EQ(polygon.textureVertex(0), TextureVertex(0.5, 0.25)) << "and still normalised later";
    }
}

TEST(N2PolygonTest, shadedColoursScaleTheVertexColoursByThePaletteColour)
{
    TdoBuilder b;
    // Vertex colours stored blue, green, red, alpha from the low byte.
    const auto key = b.polygon(3, 9, {0, 0, 0}, {0, 0, 0}, {0xFFFFFFFF, 0x281E140A, 0x80808080});
    TdoTestFactory factory;
    factory.palette()->setColourAt(9, Colour(128, 64, 0, 255));
    const auto file = factory.read(b.bytes());
    // Changing the palette after the reading tells the two lookups apart: vertex colours keep the
    // old entry, while colour() sees the new one.
    factory.palette()->setColourAt(9, Colour(1, 1, 1, 1));
    auto& polygon = dynamic_cast<N2TexturedGouraudPolygon&>(*file->object(key));
    EXPECT_EQ(polygon.vertexColour(0), Colour(128, 64, 0, 255));
    // (30, 20, 10, 40) as read: red 30 × 128, green 20 × 64, blue 10 × 0, alpha 40 × 255.
    EXPECT_EQ(polygon.vertexColour(1), Colour(15, 5, 0, 40));
    // Products are divided by 255: 128 × 128 / 255 gives 64, 128 × 64 / 255 gives 32, and alpha
    // 128 × 255 / 255 stays 128.
    EXPECT_EQ(polygon.vertexColour(2), Colour(64, 32, 0, 128));
    EXPECT_EQ(polygon.colour(), Colour(1, 1, 1, 1)) << "the polygon's own colour is looked up when asked";
}

} // namespace
