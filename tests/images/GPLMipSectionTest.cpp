/*
 * Checks how GPLMipSection reads a texture: which faults it refuses, in which order, and what it
 * reports about one it accepts. The tests start from a well-formed GPLMipFileBuilder, alter its
 * fields or bytes, and read the result back through a SubFile in a temporary directory. Refusals
 * are compared by message text, so a change to the reader's wording or to its sequence of checks
 * breaks tests here. Accepted textures are examined through the section's accessors.
 */
#include "images/GPLMipSection.h"

#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"

#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/GPLMipFileBuilder.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kAssumption = "A programming assumption was invalid: ";
const std::vector<Colour> kFourColours = {Colour(1, 1, 1), Colour(2, 2, 2), Colour(3, 3, 3), Colour(4, 4, 4)};

// Each call writes to the same file name, so a directory holds one texture at a time. Callers
// declare the directory before the section, which makes C++ destroy it after the section.
Handle<SubFile> openBytes(const TemporaryDirectory& dir, const std::vector<unsigned char>& bytes)
{
    return Handle<SubFile>(new SubFile(dir.writeFile("texture.m16", bytes), false));
}

std::string readError(const GPLMipFileBuilder& builder)
{
    const TemporaryDirectory dir;
    return errorText([&] { GPLMipSection section(openBytes(dir, builder.bytes())); });
}

/// An indexed 4 × 4 texture of three levels with a texture-wide colour map.
GPLMipFileBuilder indexedTexture()
{
    GPLMipFileBuilder b = GPLMipFileBuilder::texture(0, 2, 2, 3);
    b.colourMap = kFourColours;
    return b;
}

// Rows that break two fields pin the order: with repeat 4 and format 9 the repeat message must
// win, and with format 6 and fill byte 0 cleared the format message must win.
TEST(GPLMipSectionTest, headerChecksInOrder)
{
    struct Case {
        const char* name;
        void (*breakIt)(GPLMipFileBuilder&);
        const char* message;
    };
    const Case cases[] = {
        {"the N2 id", [](GPLMipFileBuilder& b) { b.id = 0x4D495020; }, "GPL MIP file id not MIP"},
        {"MPHD", [](GPLMipFileBuilder& b) { b.mphdId = 0x424D4844; }, "GPL mip header not found"},
        {"MPHD size", [](GPLMipFileBuilder& b) { b.mphdSize = 20; }, "GPL mip header incorrect size"},
        {"repeat 4", [](GPLMipFileBuilder& b) { b.repeat = 4; }, "GPL mip repeat value unknown"},
        {"repeat before format", [](GPLMipFileBuilder& b) { b.repeat = 4; b.format = 9; },
            "GPL mip repeat value unknown"},
        {"format 6", [](GPLMipFileBuilder& b) { b.format = 6; }, "GPL MIP file mip header unknown format"},
        {"format before fill", [](GPLMipFileBuilder& b) { b.format = 6; b.fill0 = 0; },
            "GPL MIP file mip header unknown format"},
        {"fill 0", [](GPLMipFileBuilder& b) { b.fill0 = 0; }, "GPL MIP file mip header fill byte 0 not blank"},
        {"fill 1", [](GPLMipFileBuilder& b) { b.fill1 = 0; }, "GPL MIP file mip header fill byte 1 not blank"},
        {"CMAP size", [](GPLMipFileBuilder& b) { b.colourMapSize = 6; }, "GPL CMAP incorrect size"},
    };
    for (const Case& c : cases) {
        GPLMipFileBuilder b = indexedTexture();
        c.breakIt(b);
        EXPECT_EQ(readError(b), kAssumption + c.message) << c.name;
    }
}

TEST(GPLMipSectionTest, theN2IdIsRejected)
{
    const TemporaryDirectory dir;
    std::vector<unsigned char> bytes = indexedTexture().bytes();
    // Read as a little-endian number these four bytes are 0x4D495020, the id that the first row of
    // the header table sets. Writing them one by one fixes their order in the file.
    bytes[0] = 0x20;
    bytes[1] = 0x50;
    bytes[2] = 0x49;
    bytes[3] = 0x4D;
    EXPECT_EQ(errorText<XAssumption>([&] { GPLMipSection section(openBytes(dir, bytes)); }),
        kAssumption + "GPL MIP file id not MIP");
}

// A set bit switches repeating off: bit 0 for U, bit 1 for V. Value 2 is binary 10, so U still
// repeats and V does not.
TEST(GPLMipSectionTest, repeatBitsClearMeanRepeating)
{
    const struct {
        std::uint8_t repeat;
        bool u;
        bool v;
    } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}};
    for (const auto& c : cases) {
        GPLMipFileBuilder b = indexedTexture();
        b.repeat = c.repeat;
        const TemporaryDirectory dir;
        const GPLMipSection section(openBytes(dir, b.bytes()));
        EXPECT_EQ(section.repeatsU(), c.u) << int(c.repeat);
        EXPECT_EQ(section.repeatsV(), c.v) << int(c.repeat);
    }
}

// Each level is the one before halved with the remainder dropped, and nothing stops at 1.
// Exponents 2 and 0 over three levels give widths 4, 2, 1 and heights 1, 0, 0, so the last level
// is 1 x 0 and still has to be read.
TEST(GPLMipSectionTest, levelsHalveDownToZero)
{
    const struct {
        std::uint32_t widthExponent;
        std::uint32_t heightExponent;
        std::uint32_t levels;
        std::uint32_t lastWidth;
        std::uint32_t lastHeight;
    } cases[] = {{6, 5, 3, 16, 8}, {1, 1, 4, 0, 0}, {0, 3, 5, 0, 0}, {2, 0, 3, 1, 0}, {2, 1, 2, 2, 1}};
    for (const auto& c : cases) {
        GPLMipFileBuilder b = GPLMipFileBuilder::texture(3, c.widthExponent, c.heightExponent, c.levels);
        const TemporaryDirectory dir;
        const GPLMipSection section(openBytes(dir, b.bytes()));
        ASSERT_EQ(section.levelCount(), c.levels);
        for (std::uint32_t i = 0; i < c.levels; ++i) {
            EXPECT_EQ(section.level(i)->bitmap()->width(), b.levels[i].width);
            EXPECT_EQ(section.level(i)->bitmap()->height(), b.levels[i].height);
        }
        EXPECT_EQ(section.level(c.levels - 1)->bitmap()->width(), c.lastWidth) << c.widthExponent;
        EXPECT_EQ(section.level(c.levels - 1)->bitmap()->height(), c.lastHeight) << c.heightExponent;
    }
}

TEST(GPLMipSectionTest, levelChecksAgainstTheHeader)
{
    struct Case {
        const char* name;
        void (*breakIt)(GPLMipFileBuilder&);
        const char* message;
    };
    // Format 4 differs from the header's 3 in green, 5 and 0 differ in red. The 1 x 1 and the 32 x
    // 8 rows break two rules each and show that height is compared before width and before the
    // colour depths.
    const Case cases[] = {
        {"height", [](GPLMipFileBuilder& b) { b.levels[1] = GPLMipFileBuilder::level(3, 32, 32); },
            "GPL bitmap file height mismatch"},
        {"width", [](GPLMipFileBuilder& b) { b.levels[1] = GPLMipFileBuilder::level(3, 16, 16); },
            "GPL bitmap file width mismatch"},
        {"height before width", [](GPLMipFileBuilder& b) { b.levels[2] = GPLMipFileBuilder::level(3, 1, 1); },
            "GPL bitmap file height mismatch"},
        {"format 4 under 3", [](GPLMipFileBuilder& b) { b.levels[1] = GPLMipFileBuilder::level(4, 32, 16); },
            "GPL bitmap green mismatch"},
        {"format 5 under 3", [](GPLMipFileBuilder& b) { b.levels[1] = GPLMipFileBuilder::level(5, 32, 16); },
            "GPL bitmap red mismatch"},
        {"format 0 under 3", [](GPLMipFileBuilder& b) { b.levels[0] = GPLMipFileBuilder::level(0, 64, 32); },
            "GPL bitmap red mismatch"},
        {"size before depth", [](GPLMipFileBuilder& b) { b.levels[1] = GPLMipFileBuilder::level(4, 32, 8); },
            "GPL bitmap file height mismatch"},
        {"level's own check first", [](GPLMipFileBuilder& b) {
             // Height 32 is wrong for this level as well, yet the fill byte is reported: a level
             // passes its own header checks before it is held against the texture.
             b.levels[1] = GPLMipFileBuilder::level(3, 32, 32);
             b.levels[1].fill0 = 0;
         },
            "GPL bitmap header fill byte 0 not blank"},
    };
    for (const Case& c : cases) {
        // Exponents 6 and 5 make the intact levels 64 x 32, 32 x 16 and 16 x 8.
        GPLMipFileBuilder b = GPLMipFileBuilder::texture(3, 6, 5, 3);
        c.breakIt(b);
        EXPECT_EQ(readError(b), kAssumption + c.message) << c.name;
    }
}

TEST(GPLMipSectionTest, indexedTransparencyMustMatch)
{
    for (std::uint8_t header : {0, 1, 2}) {
        for (std::uint8_t level : {0, 1, 2}) {
            GPLMipFileBuilder b = GPLMipFileBuilder::texture(header, 1, 1, 1);
            b.colourMap = kFourColours;
            // Only the format number changes; the level keeps the size built for it, so the two
            // formats are all that can clash. Of the nine pairs, the three equal ones are
            // accepted.
            b.levels[0].format = level;
            EXPECT_EQ(readError(b), header == level ? kNothingRaised : kAssumption + "GPL bitmap transparency mismatch")
                << int(header) << " " << int(level);
        }
    }
}

// Colour maps may sit in the texture alone, in every level or nowhere; a mixture is refused.
TEST(GPLMipSectionTest, colourMapPlacements)
{
    const struct {
        const char* name;
        bool texture;
        bool level0;
        bool level1;
        bool level2;
        std::string error;
        // Looked at only in rows that read without an error; in the others its value has no
        // effect.
        bool levelsHavePalettes;
    } cases[] = {
        {"texture only", true, false, false, false, kNothingRaised, false},
        {"texture and level 1", true, false, true, false, kAssumption + "GPL bitmap palette mismatch", false},
        {"texture and level 0", true, true, true, true, kAssumption + "GPL bitmap palette mismatch", false},
        {"every level", false, true, true, true, kNothingRaised, true},
        {"level 0 only", false, true, false, false, kAssumption + "GPL bitmap palette mismatch", false},
        {"all but level 0", false, false, true, true, kAssumption + "GPL bitmap palette mismatch", false},
        {"none", false, false, false, false, kNothingRaised, false},
    };
    for (const auto& c : cases) {
        GPLMipFileBuilder b = GPLMipFileBuilder::texture(2, 2, 2, 3);
        if (c.texture)
            b.colourMap = kFourColours;
        const bool own[] = {c.level0, c.level1, c.level2};
        for (std::size_t i = 0; i < 3; ++i)
            if (own[i])
                b.levels[i].colourMap = std::vector<Colour>(2, Colour(std::uint8_t(i), 0, 0));
        EXPECT_EQ(readError(b), c.error) << c.name;
        if (c.error == kNothingRaised) {
            const TemporaryDirectory dir;
            const GPLMipSection section(openBytes(dir, b.bytes()));
            EXPECT_EQ(section.hasColourMap(), c.texture) << c.name;
            EXPECT_EQ(section.levelsHavePalettes(), c.levelsHavePalettes) << c.name;
            // The section's palette stands for the texture-wide map only: it stays empty even when
            // every level brings its own.
            EXPECT_EQ(section.palette().isEmpty(), !c.texture) << c.name;
            for (std::uint32_t i = 0; i < 3; ++i) {
                EXPECT_EQ(section.level(i)->hasOwnColourMap(), own[i]) << c.name;
                if (c.texture) {
                    EXPECT_TRUE(section.level(i)->palette() == section.palette()) << c.name;
                }
            }
        }
    }
}

TEST(GPLMipSectionTest, directColourFormatsIgnoreColourMaps)
{
    // Only indexed formats look for a colour map after the header.
    GPLMipFileBuilder b = GPLMipFileBuilder::texture(3, 1, 1, 1);
    b.colourMap = kFourColours;
    // The reader expects level 0 straight after the header, so it meets the colour map there and
    // refuses its id.
    EXPECT_EQ(readError(b), kAssumption + "GPL id not BMAP");
}

// The header claims 4294967295 levels while the file holds one. The read has to end at the missing
// second level, not in an attempt to reserve room for the claimed count.
TEST(GPLMipSectionTest, levelCountIsNotTrustedForMemory)
{
    GPLMipFileBuilder b = GPLMipFileBuilder::texture(3, 1, 1, 1);
    b.levelCount = 0xFFFFFFFF;
    EXPECT_EQ(readError(b).rfind(XFileRead("").what(), 0), 0u);
    b.levelCount = 0;
    const TemporaryDirectory dir;
    // With a count of 0 the level still present in the file is left unread, and that is no error.
    const GPLMipSection section(openBytes(dir, b.bytes()));
    EXPECT_EQ(section.levelCount(), 0u);
}

} // namespace
