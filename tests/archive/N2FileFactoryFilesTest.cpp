/*
 * Checks how an N2FileFactory turns a bare name into an opened mip, sprite, 3DO, track or camera
 * file. Each test builds an archive in memory and passes it to open(), which writes it out as the
 * track oval and makes a factory over that directory. The test then asks the factory for names: a
 * dynamic_cast shows which reader was chosen, and comparing two handles with == shows whether the
 * second came from the cache. Some tests add loose files after the factory exists, so the order of
 * adding and opening is part of what they check.
 */
#include "archive/N2FileFactory.h"

#include "foundation/XAssumption.h"
#include "images/GPLMipFile.h"
#include "images/N2MipFile.h"
#include "images/N2SrbFile.h"
#include "objects3d/N2TdoFile.h"
#include "objects3d/N2ExtObject.h"
#include "objects3d/N2ScaledBitmap.h"
#include "objects3d/N2Texture.h"
#include "objects3d/ThreeDObjectPolygon.h"
#include "tests/fixtures/CamFileBuilder.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/GPLMipFileBuilder.h"
#include "tests/fixtures/N2MipBytes.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/TdoBuilder.h"
#include "tests/fixtures/TempGame.h"
#include "tests/fixtures/TrkFileBuilder.h"
#include "tracks/GPLCamFile.h"
#include "tracks/ICR2TrkFile.h"

#include <gtest/gtest.h>

namespace {

// Builds the whole text an XAssumption is expected to carry, so a test states just the part after
// the common prefix.
std::string assumption(const std::string& detail)
{
    return XAssumption::kPrefix + detail;
}

/// A 2 x 2 texture of one level.
Bytes n2Mip()
{
    return N2MipBytes::chain(2, 1, 1, 1, 2).bytes();
}

Bytes gplMip()
{
    return GPLMipFileBuilder::texture(3, 1, 1, 1).bytes();
}

Bytes srb()
{
    N2SrbBytes sprite;
    sprite.mip = N2MipBytes::chain(2, 1, 1, 1, 2);
    return sprite.bytes();
}

/// A 3DO file whose root holds a texture node naming wall over a textured
/// polygon; the keys of both.
Bytes texturedObject(std::int32_t& texture, std::int32_t& polygon)
{
    TdoBuilder b;
    // The parts are added from the inside out: the wrapper needs the value string() returned for
    // wall and the key of the polygon, and the root needs the key of the wrapper.
    const std::uint32_t wall = b.string("wall");
    polygon = b.polygon(1, 0, {0}, {0x00010001});
    texture = b.wrapper(polygon, 1, {wall});
    b.root(texture);
    return b.bytes();
}

class N2FileFactoryFilesTest : public testing::Test {
protected:
    /// The track oval with the archive's members given, SUNNY.PCX first unless told otherwise.
    N2FileFactory& open(DatBuilder archive, bool sunny = true)
    {
        // A second builder is filled because the palette has to come first: SUNNY.PCX is added,
        // then the test's members follow in their own order. With sunny false the archive has no
        // palette unless the test supplies one.
        DatBuilder members;
        if (sunny)
            members.add("SUNNY.PCX", pcxBytes(samplePalette(3)));
        for (std::size_t i = 0; i < archive.memberCount(); ++i)
            members.add(archive.entry(i).name, archive.entry(i).data);
        mGame.addTrack("oval", members);
        // The archive must be on disk before this line, since constructing a factory opens it.
        mFactory.reset(new N2FileFactory(DirectoryPath(mGame.trackDirectory("oval"))));
        return *mFactory;
    }

    // Declared before mFactory so that it is destroyed after it: members are destroyed in reverse
    // order, and the factory reads from the directories this object set up.
    TempGame mGame;
    Handle<N2FileFactory> mFactory;
};

TEST_F(N2FileFactoryFilesTest, mipKeysAddTheExtensionOrMip)
{
    DatBuilder archive;
    archive.add("WALL.MIP", n2Mip());
    auto& factory = open(archive);
    const auto plain = factory.openMip("wall", "");
    EXPECT_NE(dynamic_cast<N2MipFile*>(plain.get()), nullptr);
    EXPECT_EQ(plain->stream()->fileName(), "WALL.MIP");
    EXPECT_TRUE(factory.openMip("wall", "mip") == plain) << "both keys are wall.mip";
    EXPECT_TRUE(factory.openMip("wall", "") == plain);
    EXPECT_FALSE(factory.openMip("WALL", "") == plain) << "keys keep their case";
}

// The extension is compared with its case, so m16 selects the GPL reader and M16 the N2 one, while
// the search for the member ignores case: a with m16 still finds A.M16.
TEST_F(N2FileFactoryFilesTest, onlyTheLowerCaseExtensionM16BuildsAGplTexture)
{
    DatBuilder archive;
    archive.add("A.M16", gplMip());
    archive.add("B.M16", n2Mip());
    auto& factory = open(archive);
    const auto gpl = factory.openMip("a", "m16");
    EXPECT_NE(dynamic_cast<GPLMipFile*>(gpl.get()), nullptr);
    const auto n2 = factory.openMip("b", "M16");
    EXPECT_NE(dynamic_cast<N2MipFile*>(n2.get()), nullptr);
    EXPECT_EQ(n2->stream()->fileName(), "B.M16");
    EXPECT_NE(errorText([&] { factory.openMip("b", "m16"); }), "(nothing raised)") << "N2 bytes read as a GPL texture";
}

TEST_F(N2FileFactoryFilesTest, everyTypeIsCachedByName)
{
    TrkFileBuilder track(1);
    track.addSection(1, 1000);
    track.finish();
    DatBuilder archive;
    archive.add("SPRITE.SRB", srb());
    archive.add("THING.3DO", TdoBuilder().bytes());
    archive.add("OVAL.TRK", track.bytes());
    archive.add("OVAL.CAM", CamFileBuilder::groups({}, {}).bytes());
    auto& factory = open(archive);

    const auto srb = factory.openSrb("sprite");
    EXPECT_NE(dynamic_cast<N2SrbFile*>(srb.get()), nullptr);
    EXPECT_TRUE(factory.openSrb("sprite") == srb);
    const auto tdo = factory.openTdo("thing");
    EXPECT_NE(dynamic_cast<N2TdoFile*>(tdo.get()), nullptr);
    EXPECT_TRUE(factory.openTdo("thing") == tdo);
    const auto trk = factory.openTrk("oval");
    EXPECT_NE(dynamic_cast<ICR2TrkFile*>(trk.get()), nullptr);
    EXPECT_TRUE(factory.openTrk("oval") == trk);
    const auto cam = factory.openCam("oval");
    EXPECT_NE(dynamic_cast<GPLCamFile*>(cam.get()), nullptr);
    EXPECT_TRUE(factory.openCam("oval") == cam);
    // OVAL.TRK and OVAL.CAM are cached under oval by now, so one cache for all types could answer
    // with either of them. The archive has no OVAL.3DO, hence the error.
    EXPECT_EQ(errorText<XAssumption>([&] { factory.openTdo("oval"); }), assumption("N2 subfile not found"))
        << "the caches are kept apart by type";
}

TEST_F(N2FileFactoryFilesTest, failedOpenCachesNothingAndIsTriedAgain)
{
    DatBuilder archive;
    auto& factory = open(archive);
    EXPECT_EQ(errorText<XAssumption>([&] { factory.openTdo("thing"); }), assumption("N2 subfile not found"));

    Bytes broken = TdoBuilder().bytes();
    // The file is whole but for this byte, so the reader gets as far as the subtype check and
    // refuses it there.
    broken[4] = 1;
    mGame.addLooseFile("oval", "thing.3do", broken);
    EXPECT_EQ(errorText<XAssumption>([&] { factory.openTdo("thing"); }), assumption("N2 3DO file subtype not 0"));

    // Replaces the broken loose file. The third attempt succeeds because neither the failed search
    // nor the failed read was remembered.
    mGame.addLooseFile("oval", "thing.3do", TdoBuilder().bytes());
    const auto tdo = factory.openTdo("thing");
    EXPECT_TRUE(factory.openTdo("thing") == tdo);
}

TEST_F(N2FileFactoryFilesTest, spriteWithoutAPaletteIsNotCached)
{
    DatBuilder archive;
    archive.add("SPRITE.SRB", srb());
    auto& factory = open(archive, false);
    // SPRITE.SRB is in the archive; what is not found is the palette, as the same call succeeds
    // once sunny.pcx lies beside the archive.
    EXPECT_EQ(errorText<XAssumption>([&] { factory.openSrb("sprite"); }), assumption("N2 subfile not found"));
    mGame.addLooseFile("oval", "sunny.pcx", pcxBytes(samplePalette(4)));
    EXPECT_NO_THROW(factory.openSrb("sprite"));
}

TEST_F(N2FileFactoryFilesTest, objectFilesOpenTheirTexturesThroughTheSameCache)
{
    std::int32_t texture = 0;
    std::int32_t polygon = 0;
    DatBuilder archive;
    archive.add("THING.3DO", texturedObject(texture, polygon));
    archive.add("WALL.MIP", n2Mip());
    auto& factory = open(archive);
    const auto file = factory.openTdo("thing");
    auto& node = dynamic_cast<N2Texture&>(*file->object(texture));
    // The node finds its texture by name through the factory that opened the 3DO file. A separate
    // read would give a handle unequal to the one from openMip.
    EXPECT_TRUE(node.open() == factory.openMip("wall", ""));
    EXPECT_EQ(dynamic_cast<ThreeDObjectPolygon&>(*file->object(polygon)).textureVertex(0), TextureVertex(1.0, 1.0))
        << "normalised against the 2 x 2 level 0";
}

TEST_F(N2FileFactoryFilesTest, spritesAndExternalObjectsOpenThroughTheFactory)
{
    TdoBuilder b;
    // The node added with 3 is read back as an N2ScaledBitmap and the one with 14 as an
    // N2ExtObject; each holds just a name until open() is called.
    const auto sprite = b.add(3, {0, b.string("sprite"), 0});
    const auto external = b.add(14, {b.string("other"), 0});
    DatBuilder archive;
    archive.add("THING.3DO", b.bytes());
    archive.add("OTHER.3DO", TdoBuilder().bytes());
    archive.add("SPRITE.SRB", srb());
    auto& factory = open(archive);
    const auto file = factory.openTdo("thing");
    EXPECT_TRUE(dynamic_cast<N2ScaledBitmap&>(*file->object(sprite)).open() == factory.openSrb("sprite"));
    EXPECT_TRUE(dynamic_cast<N2ExtObject&>(*file->object(external)).open() == factory.openTdo("other"));
}

TEST_F(N2FileFactoryFilesTest, theMainObjectFileIsTheOneNamedAfterTheDirectory)
{
    DatBuilder archive;
    archive.add("OTHER.3DO", TdoBuilder().bytes());
    auto& factory = open(archive);
    EXPECT_NO_THROW(factory.openTdo("other"));
    mGame.addLooseFile("oval", "oval.3do", TdoBuilder().bytes());
    // These are the same bytes as OTHER.3DO, which opened without an error. Here the name matches
    // the directory, so the file must also be an object list, which an empty one is not.
    EXPECT_EQ(errorText<XAssumption>([&] { factory.openTdo("oval"); }), assumption("N2 3DO type not object list"));
}

} // namespace
