/*
 * Reads and writes a palette stored as a 12-byte header followed by four bytes for each entry, and
 * checks the result against hand-made bytes. Each test builds such a block, puts it in a temporary
 * file and passes the open file to the section under test. Built from a file alone, the section
 * reads its palette; built with a palette as well, it takes that one and is ready to write. Both
 * directions hold to a limit of 256 entries.
 */
#include "images/GPLColourMapSection.h"

#include "foundation/XAssumption.h"

#include "tests/fixtures/ByteAppender.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kAssumption = "A programming assumption was invalid: ";
// The one header id the section accepts.
const std::uint32_t kCmap = 0x434D4150;

Handle<SubFile> openBytes(const TemporaryDirectory& dir, const std::vector<unsigned char>& bytes)
{
    return Handle<SubFile>(new SubFile(dir.writeFile("cmap.m16", bytes), false));
}

// The size is given apart from the entries, so that a header can claim more or fewer bytes than
// follow it.
std::vector<unsigned char> cmap(std::uint32_t id, std::uint32_t size, const std::vector<unsigned char>& entries)
{
    std::vector<unsigned char> bytes;
    ByteAppender w(bytes);
    w.header(id, 0, size);
    w.append(entries);
    return bytes;
}

std::string readError(const std::vector<unsigned char>& bytes)
{
    const TemporaryDirectory dir;
    return errorText<XAssumption>([&] { GPLColourMapSection section(openBytes(dir, bytes)); });
}

TEST(GPLColourMapSectionTest, entriesAreBlueGreenRedAlpha)
{
    const TemporaryDirectory dir;
    // The final 99 lies outside the stated size of 8. Reading must stop at 12 + 8 = 20 and leave
    // it for whatever comes next.
    const Handle<SubFile> file = openBytes(dir, cmap(kCmap, 8, {1, 2, 3, 4, 10, 20, 30, 40, 99}));
    const GPLColourMapSection section(file);
    const Handle<Palette> palette = section.palette();
    ASSERT_EQ(palette->size(), 2u);
    EXPECT_EQ(palette->colourAt(0), Colour(3, 2, 1, 4));
    EXPECT_EQ(palette->colourAt(1), Colour(30, 20, 10, 40));
    EXPECT_EQ(file->tell(), 20u);
}

TEST(GPLColourMapSectionTest, sizesAndIds)
{
    const std::vector<unsigned char> full(1024, 7);
    // Sizes are in bytes: 1024 / 4 = 256 entries is the most allowed, and 6 is no multiple of 4.
    // The last two claim more bytes than the file holds, so the count must be refused before any
    // entry is read.
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        std::string error;
    } cases[] = {
        {"id", cmap(0x424D4150, 4, {0, 0, 0, 0}), kAssumption + "GPL palette header id not CMAP"},
        {"size 6", cmap(kCmap, 6, {0, 0, 0, 0, 0, 0}), kAssumption + "GPL CMAP incorrect size"},
        {"id before size", cmap(0, 6, {0, 0, 0, 0, 0, 0}), kAssumption + "GPL palette header id not CMAP"},
        {"256 entries", cmap(kCmap, 1024, full), kNothingRaised},
        {"257 entries", cmap(kCmap, 1028, full), kAssumption + "GPL CMAP more than 256 entries"},
        {"huge size", cmap(kCmap, 0xFFFFFFFC, {}), kAssumption + "GPL CMAP more than 256 entries"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readError(c.bytes), c.error) << c.name;
}

TEST(GPLColourMapSectionTest, sizeZeroGivesEmptyPalette)
{
    const TemporaryDirectory dir;
    const GPLColourMapSection section(openBytes(dir, cmap(kCmap, 0, {})));
    EXPECT_EQ(section.palette()->size(), 0u);
}

TEST(GPLColourMapSectionTest, writesWhatItReads)
{
    const std::vector<unsigned char> original = cmap(kCmap, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const TemporaryDirectory dir;
    const std::string path = dir.writeFile("a.m16", original);
    Handle<Palette> palette;
    {
        const Handle<SubFile> in(new SubFile(path, false));
        // The handle keeps the palette alive after the section and its file are gone.
        palette = GPLColourMapSection(in).palette();
    }
    // The filler differs from every expected byte, so a byte that write skipped would show.
    dir.writeFile("b.m16", std::vector<unsigned char>(original.size(), 0xEE));
    {
        const Handle<SubFile> out(new SubFile(dir.pathOf("b.m16"), false));
        // Given a palette, the section does not read the file, whose filler would fail the id
        // check.
        GPLColourMapSection(out, palette).write();
        EXPECT_EQ(out->tell(), original.size());
    }
    EXPECT_EQ(dir.readFile("b.m16"), original);
}

TEST(GPLColourMapSectionTest, refusesToWriteMoreThan256Entries)
{
    const TemporaryDirectory dir;
    dir.writeFile("c.m16", std::vector<unsigned char>(16, 0xEE));
    {
        const Handle<SubFile> out(new SubFile(dir.pathOf("c.m16"), false));
        const Handle<Palette> palette(new Palette(257));
        EXPECT_EQ(errorText<XAssumption>([&] { GPLColourMapSection(out, palette).write(); }),
            kAssumption + "GPL CMAP palette to write has more than 256 entries");
    }
    // The count is checked before the header goes out, so not even the first bytes change.
    EXPECT_EQ(dir.readFile("c.m16"), std::vector<unsigned char>(16, 0xEE));
}

} // namespace
