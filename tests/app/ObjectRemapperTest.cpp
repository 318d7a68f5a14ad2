/*
 * Builds small 3DO files in memory, sends them through the remapper and checks that the colours of
 * polygons and lines change while the other bytes stay. The expected file is a copy of the input
 * with single bytes replaced at offsets that primitivesOf works out independently, so a wrong step
 * of the walk shows as a missed colour or a spoilt byte. Damaged files go through checkObject and
 * remapObject, which must raise the same message. Guards around the bytes show whether a walk
 * wrote outside them.
 */
#include "app/remap/ObjectRemapper.h"

#include "tests/fixtures/DamagedFile.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/GuardedBytes.h"
#include "tests/fixtures/TdoBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using tdobytes::record;
using tdobytes::Section;

/// 0x10 -> 0x20, 0x30 -> 0x09 and 0xC8 -> 0x0A; the rest unchanged.
RemapTable sampleTable()
{
    // The test files hold 0x10, 0x30 and 0xC8 also in places that are no colours, so a write to
    // the wrong place changes a byte and is seen.
    RemapTable table;
    table.set(0x10, 0x20);
    table.set(0x30, 0x09);
    table.set(0xC8, 0x0A);
    return table;
}

// The length comes from the string, so zero bytes inside it are kept.
Bytes text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

/// A PRIM payload and the offsets, within it, of the colour fields the walk must reach.
struct Primitives {
    Bytes payload;
    std::vector<std::size_t> colourFields;
};

// coloured runs beside records and must be at least as long. A record has 5 header bytes, then
// 32-bit words, of which the second is the colour, hence 5 + 4. The first record starts at 4, so
// its colour is at 13; if it has five words it takes 25 bytes, and the next one starts at 29 with
// its colour at 38.
Primitives primitivesOf(const std::vector<Bytes>& records, const std::vector<bool>& coloured)
{
    Primitives p;
    p.payload = tdobytes::primitives(4, records);
    std::size_t at = 4;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (coloured[i])
            p.colourFields.push_back(at + 5 + 4);
        at += records[i].size();
    }
    return p;
}

TEST(ObjectRemapperTest, fileWithoutPrimitivesIsReadToItsEndAndLeftUnchanged)
{
    // PREP, NORM and the filler hold values the table maps, so taking them for colours would alter
    // the file. The string needs its length of 13 given, as it would otherwise end at its first
    // zero byte.
    const std::vector<Section> sections = {
        {"PREP", Bytes(32, 0x10), {}},
        {"STRN", text(std::string("wall\0tree\0abc", 13)), {0x10, 0x10, 0x10}}, // 13 bytes, then 3 filler bytes
        {"NORM", Bytes(8, 0x30), {}},
    };
    const Bytes before = tdobytes::file(sections);
    GuardedBytes member(before, "WALL.3DO");
    remapObject(member.window(), sampleTable());
    EXPECT_EQ(member.file(), before);
    EXPECT_TRUE(member.guardsIntact());
    // The walk reaches the last byte: a window one byte short is cut short.
    EXPECT_EQ(errorText([&] { remapObject(member.window(0, 1), sampleTable()); }), "Couldn't read file WALL.3DO");
}

TEST(ObjectRemapperTest, colourFieldsOfEveryPolygonKindAndOfLinesAreReplaced)
{
    // The words of a polygon are kind, colour, vertex count and vertices. A wrong vertex size
    // would land the walk inside a record and lose the colours after it. For the unknown kind 9
    // the count of 5 must be ignored: the next record follows directly after its three words.
    const std::vector<Bytes> records = {
        record(2, {0, 0x10, 2, 0x10, 0x10}),                         // plain: 4 bytes a vertex
        record(2, {1, 0x30, 1, 0x10, 0x10}),                         // textured: 8
        record(2, {2, 0xC8, 1, 0x30, 0x30}),                         // textured: 8
        record(2, {3, 0x10, 2, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10}), // shaded: 12
        record(2, {9, 0x30, 5}),                                     // unknown kind: 12 bytes only
        record(21, {0x10, 0xC8, 3, 0x10, 0x30, 0xC8}),               // line
        record(2, {0, 0x10, 0}),                                     // reached only if every step was right
    };
    const Primitives prim = primitivesOf(records, {true, true, true, true, true, true, true});
    const std::vector<Section> sections = {{"PREP", Bytes(16, 0), {}}, {"PRIM", prim.payload, {}}};
    const Bytes before = tdobytes::file(sections);
    GuardedBytes member(before, "WALL.3DO");
    remapObject(member.window(), sampleTable());

    Bytes expected = before;
    const std::size_t base = tdobytes::payloadOffset(sections, 1);
    const unsigned char newColours[] = {0x20, 0x09, 0x0A, 0x20, 0x09, 0x0A, 0x20};
    // Guards the loop below, which takes its length from colourFields and would read past
    // newColours if there were more fields than colours.
    ASSERT_EQ(prim.colourFields.size(), std::size(newColours));
    // Only the first byte of each field is replaced: the words are little-endian, and their upper
    // bytes are 0 before and after.
    for (std::size_t i = 0; i < prim.colourFields.size(); ++i)
        expected[base + prim.colourFields[i]] = newColours[i];
    EXPECT_EQ(member.file(), expected);
}

TEST(ObjectRemapperTest, recordsWithoutColourAreSteppedOverByTheirBodyLength)
{
    // Some bodies have a fixed length, as type 6 with six words. Others are counted: type 16 has a
    // count of 3 and then 3 words, type 17 has its count in the fourth word, where 2 stands for 4
    // more words. In type 5 the second word decides: 0 and 7 add nothing, 1 and 4 add one word, 5
    // adds two.
    const std::vector<Bytes> records = {
        record(3, {0x10, 0x10, 0x10}),
        record(4, {2, 0x10, 0x10}),
        record(5, {0x10, 0}),
        record(5, {0x10, 1, 0x10}),
        record(5, {0x10, 4, 0x10}),
        record(5, {0x10, 5, 0x10, 0x10}),
        record(5, {0x10, 7}),
        record(6, std::vector<std::uint32_t>(6, 0x10)),
        record(7, std::vector<std::uint32_t>(7, 0x10)),
        record(8, std::vector<std::uint32_t>(9, 0x10)),
        record(9, std::vector<std::uint32_t>(8, 0x10)),
        record(10, std::vector<std::uint32_t>(8, 0x10)),
        record(11, std::vector<std::uint32_t>(7, 0x10)),
        record(13, std::vector<std::uint32_t>(8, 0x10)),
        record(14, {0x10, 0}),
        record(15, std::vector<std::uint32_t>(4, 0x10)),
        record(16, {3, 0x10, 0x10, 0x10}),
        record(17, {0, 0x10, 0x10, 2, 0x10, 0x10, 0x10, 0x10}),
        record(19, std::vector<std::uint32_t>(8, 0x10)),
    };
    const std::vector<Section> uncoloured = {{"PRIM", tdobytes::primitives(4, records), {}}};
    const Bytes plain = tdobytes::file(uncoloured);
    GuardedBytes unchanged(plain);
    // Nothing is to change here, so this run alone would also pass if the walk gave up early; the
    // line added below rules that out.
    remapObject(unchanged.window(), sampleTable());
    EXPECT_EQ(unchanged.file(), plain);

    // A line after them is found where the steps lead.
    std::vector<Bytes> withLine = records;
    // Its colour 0x10 becomes 0x20 only if all 19 steps before it land on the start of the next
    // record.
    withLine.push_back(record(21, {0, 0x10, 0}));
    std::vector<bool> coloured(records.size(), false);
    coloured.push_back(true);
    const Primitives prim = primitivesOf(withLine, coloured);
    const std::vector<Section> sections = {{"PRIM", prim.payload, {}}};
    const Bytes before = tdobytes::file(sections);
    GuardedBytes member(before);
    remapObject(member.window(), sampleTable());
    Bytes expected = before;
    expected[tdobytes::payloadOffset(sections, 0) + prim.colourFields.at(0)] = 0x20;
    EXPECT_EQ(member.file(), expected);
}

TEST(ObjectRemapperTest, everyPrimitiveSectionIsRemapped)
{
    const Primitives first = primitivesOf({record(21, {0, 0x10, 0})}, {true});
    const Primitives second = primitivesOf({record(2, {0, 0x30, 1, 7}), record(2, {0, 0x300, 0})}, {true, true});
    // The string section between the two has 3 bytes and 1 of filler. A walk that did not step
    // over the filler would read the header of the last section one byte off and miss its colours.
    const std::vector<Section> sections = {
        {"PRIM", first.payload, {}},
        {"STRN", text("odd"), {0x10}}, // 3 bytes, then 1 filler byte
        {"PRIM", second.payload, {}},
    };
    const Bytes before = tdobytes::file(sections);
    GuardedBytes member(before);
    remapObject(member.window(), sampleTable());
    Bytes expected = before;
    expected[tdobytes::payloadOffset(sections, 0) + first.colourFields[0]] = 0x20;
    expected[tdobytes::payloadOffset(sections, 2) + second.colourFields[0]] = 0x09;
    // 0x300 lies beyond the table and keeps its value (entry 0x00 would be picked if cut to a byte).
    EXPECT_EQ(member.file(), expected);
}

TEST(ObjectRemapperTest, identityTableLeavesTheFileByteForByte)
{
    // Both records have colours, so the walk does reach fields to remap; with no entry set, the
    // table gives each colour back as it is.
    const Primitives prim = primitivesOf({record(2, {1, 0x30, 1, 7, 8}), record(21, {0, 0xC8, 0})}, {true, true});
    const Bytes before = tdobytes::file({{"PRIM", prim.payload, {}}});
    GuardedBytes member(before);
    remapObject(member.window(), RemapTable());
    EXPECT_EQ(member.file(), before);
}

TEST(ObjectRemapperTest, malformedFileRaisesItsMessageAsTheCheckDoes)
{
    // This section comes first in the damaged files, and its colour 0x10 is one the table maps. A
    // check that wrote as it walked would therefore alter the file before it met the fault.
    const Bytes goodPrim = primitivesOf({record(21, {0, 0x10, 0})}, {true}).payload;
    const auto withRecords = [&](const std::vector<Bytes>& records) {
        return tdobytes::file({{"PRIM", goodPrim, {}}, {"PRIM", tdobytes::primitives(4, records), {}}});
    };
    Bytes badId = tdobytes::file({{"PRIM", goodPrim, {}}});
    badId[0] = '4';
    // A polygon whose colour field lies past the end of the section.
    Bytes shortPolygon = record(2, {0, 0x10});
    Bytes oddLast = tdobytes::file({{"PRIM", goodPrim, {}}, {"STRN", text("abcde"), {}}}, -1);
    // The declared size covers the 5 bytes of the last section but not the 3 that pad it to 8, and
    // the file is cut to match. Only the lowest byte of the size is rewritten, which is enough
    // while the size stays below 256.
    const std::uint32_t declared = std::uint32_t(oddLast.size() - 12 - 3); // the filler not counted
    oddLast.resize(oddLast.size() - 3);
    oddLast[8] = std::uint8_t(declared);

    // Faults in the sections themselves name the member or the 3DO rule, while a record that runs
    // out of bytes names CharBuffer. The large counts are ones whose byte length wraps in 32 bits:
    // 8 x 0x20000000 gives 0, and 12 x 0x15555556 gives 8, a length that would look harmless.
    const struct {
        const char* name;
        Bytes bytes;
        std::string message;
    } cases[] = {
        {"file id", badId, "A programming assumption was invalid: 3DO record not found"},
        {"header size below 12", tdobytes::file({{"PRIM", goodPrim, {}}}, 8),
            "A programming assumption was invalid: 3DO file not enough room left for header"},
        {"section beyond the declared size", tdobytes::file({{"PRIM", goodPrim, {}}, {"PREP", Bytes(16, 0), {}}}, 12 + 16 + 12 + 8),
            "A programming assumption was invalid: 3DO section extends beyond end of file"},
        {"filler beyond the declared size", oddLast,
            "A programming assumption was invalid: 3DO section extends beyond end of file"},
        {"type 12", withRecords({record(12, {0, 0, 0})}), "A programming assumption was invalid: 3DO type unrecognized"},
        {"type 0", withRecords({record(0, {})}), "A programming assumption was invalid: 3DO type unrecognized"},
        {"type 22", withRecords({record(22, {0})}), "A programming assumption was invalid: 3DO type unrecognized"},
        {"colour field outside the section", withRecords({shortPolygon}),
            "A programming assumption was invalid: 3DO polygon or line record extends beyond end of section"},
        {"record header cut short", withRecords({Bytes{3, 0, 0}}), "Couldn't read file CharBuffer"},
        {"list count cut short", withRecords({Bytes{4, 0, 0, 0, 0, 1}}), "Couldn't read file CharBuffer"},
        {"list longer than the section", withRecords({record(4, {2, 0})}), "Couldn't seek in file CharBuffer"},
        // 4 + 4 x 0x3FFFFFFF wraps to 0 in 32 bits and would walk the same record for ever.
        {"list count wrapping in 32 bits", withRecords({record(16, {0x3FFFFFFF})}), "Couldn't seek in file CharBuffer"},
        {"splitter count wrapping in 32 bits", withRecords({record(17, {0, 0, 0, 0x20000000})}),
            "Couldn't seek in file CharBuffer"},
        {"polygon count past the section", withRecords({record(2, {3, 0x10, 0x15555556})}), "Couldn't seek in file CharBuffer"},
        {"fixed record past the section", withRecords({record(13, {0, 0})}), "Couldn't seek in file CharBuffer"},
        {"section past the member", tdobytes::file({{"PRIM", goodPrim, {}}, {"PREP", Bytes(16, 0), {}}}, 200),
            "Couldn't read file WALL.3DO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuardedBytes member(c.bytes, "WALL.3DO");
        // The check goes first, on the bytes as they were built, since the remap may change some
        // before it raises.
        EXPECT_EQ(errorText([&] { checkObject(member.window()); }), c.message);
        EXPECT_EQ(member.file(), c.bytes);
        // One walk: the fields before the fault may be remapped, which the
        // caller throws away with the error.
        EXPECT_EQ(errorText([&] { remapObject(member.window(), sampleTable()); }), c.message);
        EXPECT_TRUE(member.guardsIntact());
    }
}

TEST(ObjectRemapperTest, everyCorruptedByteIsRemappedOrRejectedAsTheCheckRejectsIt)
{
    // The records cover a polygon, a line, counted lists and a body chosen by its second word, so
    // the changed byte falls in turn on ids, sizes, types, counts and colours.
    const Bytes good = tdobytes::file({
        {"PRIM", tdobytes::primitives(4, {record(2, {1, 0x10, 1, 5, 6}), record(17, {0, 1, 2, 1, 3, 4}), record(5, {0, 5, 1, 2})}), {}},
        {"STRN", Bytes{'a', 0, 'b'}, {}},
        {"PRIM", tdobytes::primitives(4, {record(21, {0, 0x30, 1, 2}), record(16, {1, 9})}), {}},
    });
    GuardedBytes member(good);
    for (std::size_t at = 0; at < good.size(); ++at) {
        // 0x15 is 21, the type of a line, so it can turn another record into a coloured one; 0xFF
        // in the top byte of a count makes it huge. Where the value equals the byte already there,
        // the file stays whole and neither call may raise.
        for (unsigned char value : {0x00, 0x01, 0x15, 0x7F, 0xFF}) {
            Bytes corrupt = good;
            corrupt[at] = value;
            // The remap of the round before may have changed colours in member, so the whole file
            // is laid in anew.
            member.overwrite(corrupt);
            // Only the errors of a damaged file, and from the check and the remap the same one.
            const bool rejected = raisesDamagedFileError([&] { checkObject(member.window()); });
            ASSERT_EQ(member.file(), corrupt) << at;
            const std::string checked = errorText([&] { checkObject(member.window()); });
            // checked tells of an error of whatever kind, rejected only of one that a damaged file
            // may raise. Their agreement rules out that the check fails in some other way.
            ASSERT_EQ(rejected, checked != kNothingRaised) << at;
            ASSERT_EQ(errorText([&] { remapObject(member.window(), sampleTable()); }), checked) << at;
            ASSERT_TRUE(member.guardsIntact()) << at;
        }
    }
}

} // namespace
