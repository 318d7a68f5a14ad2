/*
 * Builds small track files in memory with TrkFileBuilder, writes them to a temporary directory and
 * reads them back through ICR2TrkFile. Tests of sound files keep the reader in a ReadTrack and
 * compare its accessors with the words that were put in. Tests of damaged files start from a sound
 * builder, change fields after finish() and compare the text of the error through readError. Where
 * the reader checks in a fixed order, a case breaks two things at once and expects the message of
 * the earlier check.
 */
#include "tracks/ICR2TrkFile.h"

#include "foundation/Units.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"

#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/TemporaryDirectory.h"
#include "tests/fixtures/TrkFileBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stands before the reader's own message in the text of an XAssumption, so the expected strings
// below are this prefix plus the message from ICR2TrkFile.cpp, compared in full.
const std::string kAssumption = "A programming assumption was invalid: ";

/// The bytes as a file of its own in dir, opened as a whole-file window.
Handle<SubFile> openBytes(const TemporaryDirectory& dir, const std::vector<unsigned char>& bytes)
{
    return Handle<SubFile>(new SubFile(dir.writeFile("test.trk", bytes), false));
}

/// Reads the bytes as a track; the file stays on disk while the track lives.
struct ReadTrack {
    // The initialiser of track uses dir, which works only because dir is declared first and is
    // therefore constructed first.
    explicit ReadTrack(const TrkFileBuilder& builder) : track(openBytes(dir, builder.bytes())) {}
    // Must stay above track: members are destroyed in reverse order, so the track lets go of its
    // file before the directory object ends.
    TemporaryDirectory dir;
    ICR2TrkFile track;
};

// Runs only the constructor, since that is where the reader validates. The track is local to the
// lambda and is gone before dir is destroyed. A file that reads without error gives
// kNothingRaised.
std::string readError(const std::vector<unsigned char>& bytes)
{
    const TemporaryDirectory dir;
    return errorText([&] { ICR2TrkFile track(openBytes(dir, bytes)); });
}

// Takes the builder as it stands, so a field changed after finish() reaches the file in its
// damaged form.
std::string readError(const TrkFileBuilder& builder)
{
    return readError(builder.bytes());
}

// A sound file with one line and one straight section, which tests damage in a single place so
// that nothing else can raise the error.
TrkFileBuilder oneStraight(std::int32_t length = 1000)
{
    TrkFileBuilder b(1);
    b.addSection(1, length);
    b.finish();
    return b;
}

TEST(ICR2TrkFileTest, oneStraightSectionReads)
{
    const ReadTrack r(oneStraight(1000));
    EXPECT_EQ(r.track.totalLength(), 1000);
    EXPECT_EQ(r.track.sectionCount(), 1);
    EXPECT_FALSE(r.track.isCurve(0));
    EXPECT_EQ(r.track.sectionStart(0), 0.0);
    EXPECT_EQ(r.track.sectionLength(0), lengthToKilometres(1000));
    // The line count is the same for the whole track and the section argument is ignored, so even
    // a section that does not exist gives 1.
    EXPECT_EQ(r.track.lineCount(12345), 1);
}

TEST(ICR2TrkFileTest, headerChecksInOrder)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they change the
        // builder they are handed.
        void (*breakIt)(TrkFileBuilder&);
        const char* message;
    };
    // The "before" cases damage two fields. With id and type both 0 the id must be reported, and
    // with type 0 and 12 lines the type must be. The count 0xFFFFFFFF shows that the word is
    // compared unsigned, as a signed -1 would pass a check for more than 11.
    const Case cases[] = {
        {"id", [](TrkFileBuilder& b) { b.id = 0x4B415254; }, "ICR2 TRK file id not TRAK"},
        {"id before type", [](TrkFileBuilder& b) { b.id = 0; b.type = 0; }, "ICR2 TRK file id not TRAK"},
        {"type", [](TrkFileBuilder& b) { b.type = 2; }, "ICR2 TRK file type not 1"},
        {"type before lines", [](TrkFileBuilder& b) { b.type = 0; b.lineCount = 12; }, "ICR2 TRK file type not 1"},
        {"twelve lines", [](TrkFileBuilder& b) { b.lineCount = 12; }, "ICR2 TRK file line count above 11"},
        {"huge line count", [](TrkFileBuilder& b) { b.lineCount = 0xFFFFFFFF; }, "ICR2 TRK file line count above 11"},
    };
    for (const Case& c : cases) {
        // A fresh builder for each case keeps the damage of one from leaking into the next.
        TrkFileBuilder b = oneStraight();
        c.breakIt(b);
        EXPECT_EQ(readError(b), kAssumption + c.message) << c.name;
    }
}

TEST(ICR2TrkFileTest, elevenLinesUseEveryOffset)
{
    // Eleven is the most the header can hold, so this reads its last offset word too. The offsets
    // 100, 200 … 1100 all differ, which would expose a shifted index.
    TrkFileBuilder b(11);
    for (std::int32_t j = 0; j < 11; ++j)
        b.lineOffsets[j] = 100 * (j + 1);
    b.addSection(1, 10);
    b.addSection(2, 20);
    b.finish();
    const ReadTrack r(b);
    EXPECT_EQ(r.track.lineCount(0), 11);
    for (std::int32_t j = 0; j < 11; ++j)
        EXPECT_EQ(r.track.lineOffset(j), lengthToKilometres(100 * (j + 1))) << j;
    EXPECT_EQ(r.track.pieceIndex(1, 3), 14);
}

TEST(ICR2TrkFileTest, totalLengthIsCheckedAfterEverySection)
{
    // The one section is 1000 long, so a header total of 999 disagrees with the sum by one unit.
    TrkFileBuilder b = oneStraight(1000);
    b.totalLength = 999;
    EXPECT_EQ(readError(b), kAssumption + "ICR2 TRK file total length error");

    // A fault in a later section is found first: the total comes last.
    TrkFileBuilder later(1);
    later.addSection(1, 500);
    later.addSection(1, 500).type = 3;
    later.finish();
    later.totalLength = 999;
    EXPECT_EQ(readError(later), kAssumption + "ICR2 TRK file unknown section type");
}

TEST(ICR2TrkFileTest, pieceSlopeWordsMustMatch)
{
    struct Case {
        // Eight words in file order: the coefficients a, b, c and d, the slope words that must
        // equal 3a and 2b, and two free values.
        TrkFileBuilder::Piece piece;
        const char* message;
    };
    // With a = 2 the fifth word must be 6, and with b = 3 the sixth must be 6, so 5 is wrong in
    // both places. When both are wrong the fifth is reported. The negative case holds, as 3 × -7 =
    // -21 and 2 × -9 = -18, and its null message means that the file reads.
    const Case cases[] = {
        {{2, 0, 0, 0, 5, 0, 0, 0}, "ICR2 TRK file altitude delta 4 error"},
        {{0, 3, 0, 0, 0, 5, 0, 0}, "ICR2 TRK file altitude delta 5 error"},
        {{2, 3, 0, 0, 5, 5, 0, 0}, "ICR2 TRK file altitude delta 4 error"},
        {{-7, -9, 0, 0, -21, -18, 0, 0}, nullptr},
        // 3a and 2b that only match after a 32-bit wrap do not match.
        {{0x60000000, 0, 0, 0, 0x20000000, 0, 0, 0}, "ICR2 TRK file altitude delta 4 error"},
        {{0, 0x40000000, 0, 0, 0, std::int32_t(0x80000000u), 0, 0}, "ICR2 TRK file altitude delta 5 error"},
    };
    for (const Case& c : cases) {
        TrkFileBuilder b = oneStraight();
        b.pieces[0] = c.piece;
        EXPECT_EQ(readError(b), c.message ? kAssumption + c.message : kNothingRaised) << c.piece[0] << " " << c.piece[1];
    }
}

TEST(ICR2TrkFileTest, pieceChecksComeBeforeSectionChecks)
{
    // Section type 7 is invalid as well, but the piece table is read in full before the first
    // section record, so the slope error wins.
    TrkFileBuilder b(1);
    b.addSection(7, 10);
    b.finish();
    // The piece's cubic coefficient is 0, so its slope word should be 0 too.
    b.pieces[0][4] = 1;
    EXPECT_EQ(readError(b), kAssumption + "ICR2 TRK file altitude delta 4 error");
}

/// Two sections of two lines; line `line` ends section 0 at 100 and starts
/// section 1 at `nextStart`, the other line meets exactly.
TrkFileBuilder twoSections(std::uint32_t line, std::int32_t nextStart)
{
    TrkFileBuilder b(2);
    b.addSection(1, 100);
    b.addSection(2, 100);
    b.finish();
    b.pieces[0] = TrkFileBuilder::piece(10, 20, 30, 40);
    b.pieces[1] = TrkFileBuilder::piece(1, 1, 1, 97);
    b.pieces[2] = TrkFileBuilder::piece(0, 0, 0, 100);
    b.pieces[3] = TrkFileBuilder::piece(0, 0, 0, 100);
    // With two lines the pieces of section 1 start at index 2, and word 3 of a piece is its
    // starting altitude.
    b.pieces[2 + line][3] = nextStart;
    return b;
}

TEST(ICR2TrkFileTest, altitudeMustMeetWithinThreeUnits)
{
    const struct {
        std::uint32_t line;
        std::int32_t nextStart;
        bool reads;
    } cases[] = {
        {0, 100, true}, {0, 103, true}, {0, 97, true}, {0, 104, false},
        {0, 96, false}, {1, 103, true}, {1, 104, false}, {1, 96, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readError(twoSections(c.line, c.nextStart)),
            c.reads ? kNothingRaised : kAssumption + "ICR2 TRK file altitude mismatch")
            << c.line << " " << c.nextStart;
}

TEST(ICR2TrkFileTest, lastSectionIsNotComparedWithFirst)
{
    TrkFileBuilder b = twoSections(0, 100);
    b.pieces[2] = TrkFileBuilder::piece(0, 0, 5000, 100);
    EXPECT_EQ(readError(b), kNothingRaised);
}

TEST(ICR2TrkFileTest, altitudeSumDoesNotWrap)
{
    // c + d wraps to -2 in 32 bits, which would meet a start of -2.
    TrkFileBuilder b(1);
    b.addSection(1, 10);
    b.addSection(1, 10);
    b.finish();
    // The true sum is 4294967294, far from the start of -2. Only 64-bit addition in the reader
    // tells the two apart.
    b.pieces[0] = TrkFileBuilder::piece(0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
    b.pieces[1] = TrkFileBuilder::piece(0, 0, 0, -2);
    EXPECT_EQ(readError(b), kAssumption + "ICR2 TRK file altitude mismatch");
}

TEST(ICR2TrkFileTest, sectionHeaderChecksInOrder)
{
    struct Case {
        const char* name;
        void (*breakIt)(TrkFileBuilder::Section&);
        const char* message;
    };
    // The damage goes into the third section, where the sound values are all nonzero: pieces at 8,
    // start at 10 + 20 = 30 and surfaces at 2 + 3 = 5. The expected order is type, pieces, start,
    // surface.
    const Case cases[] = {
        {"type 0", [](TrkFileBuilder::Section& s) { s.type = 0; }, "ICR2 TRK file unknown section type"},
        {"type 3", [](TrkFileBuilder::Section& s) { s.type = 3; }, "ICR2 TRK file unknown section type"},
        {"type before pieces", [](TrkFileBuilder::Section& s) { s.type = 3; s.pieceIndex = 0; },
            "ICR2 TRK file unknown section type"},
        {"pieces", [](TrkFileBuilder::Section& s) { s.pieceIndex = 9; }, "ICR2 TRK file pieces index error"},
        {"pieces before start", [](TrkFileBuilder::Section& s) { s.pieceIndex = 0; s.start = 1; },
            "ICR2 TRK file pieces index error"},
        {"start", [](TrkFileBuilder::Section& s) { s.start += 1; }, "ICR2 TRK file section start error"},
        {"start before surface", [](TrkFileBuilder::Section& s) { s.start = 0; s.surfaceStart = 0; },
            "ICR2 TRK file section start error"},
        {"surface", [](TrkFileBuilder::Section& s) { s.surfaceStart = 4; }, "ICR2 TRK file surface start error"},
    };
    for (const Case& c : cases) {
        // With four lines the third section's pieces start at 8.
        TrkFileBuilder b(4);
        b.addSection(1, 10, 2);
        b.addSection(2, 20, 3);
        b.addSection(1, 30, 2);
        b.finish();
        // Guards the cases themselves: if the builder numbered pieces differently, the damaged
        // index 9 might no longer be wrong.
        ASSERT_EQ(b.sections[2].pieceIndex, 8u);
        c.breakIt(b.sections[2]);
        EXPECT_EQ(readError(b), kAssumption + c.message) << c.name;
    }
}

TEST(ICR2TrkFileTest, runningChecksComeBeforeAltitude)
{
    // A start of 200 against an end of 100 is also an altitude mismatch, but the surface start of
    // a section is checked before its altitudes.
    TrkFileBuilder b = twoSections(0, 200);
    b.sections[1].surfaceStart = 1;
    EXPECT_EQ(readError(b), kAssumption + "ICR2 TRK file surface start error");
}

TEST(ICR2TrkFileTest, surfaceTableSizeMustMatchBoundaries)
{
    // Boundaries take 12 bytes, so these sections need tables of 0, 24 and 36 bytes. A size of 30
    // fits none of them and is not even a whole number of records.
    for (std::uint32_t boundaries : {0u, 2u, 3u}) {
        TrkFileBuilder b(1);
        b.addSection(1, 10, boundaries);
        b.finish();
        b.surfaceTableSize = 30;
        EXPECT_EQ(readError(b), kAssumption + "ICR2 TRK file total surface length error") << boundaries;
    }
    TrkFileBuilder b(1);
    b.addSection(1, 10, 2);
    b.finish();
    // Both totals are now wrong, 11 against a length of 10 and 36 bytes against 24; the length is
    // compared first.
    b.totalLength = 11;
    b.surfaceTableSize = 36;
    EXPECT_EQ(readError(b), kAssumption + "ICR2 TRK file total length error");
}

TEST(ICR2TrkFileTest, anglesAndLengthsConvert)
{
    TrkFileBuilder b(1);
    // 0x40000000 is a quarter of the 32-bit range and so 90 degrees as a heading. The same word as
    // a curve angle counts double and gives 180. 0xC0000000 is its negative when read as signed.
    b.addSection(2, 31680).heading = 0x40000000;
    // On a curve the five words are two lengths, the angle and two attributes. 31680 units are
    // exactly 1.609344 kilometres, which lets the test compare doubles for equality.
    b.sections[0].values = {31680, -31680, 0x40000000, 0, 0};
    b.addSection(2, 10).heading = std::int32_t(0xC0000000u);
    b.sections[1].values[2] = std::int32_t(0xC0000000u);
    b.finish();
    const ReadTrack r(b);
    EXPECT_EQ(r.track.sectionLength(0), 1.609344);
    EXPECT_EQ(r.track.sectionStart(1), 1.609344);
    // The total stays in file units, 31680 + 10, unlike the section lengths, which are converted
    // to kilometres.
    EXPECT_EQ(r.track.totalLength(), 31690);
    EXPECT_EQ(r.track.sectionHeading(0), 90.0);
    EXPECT_EQ(r.track.sectionHeading(1), -90.0);
    EXPECT_EQ(r.track.curveAngle(0), 180.0);
    EXPECT_EQ(r.track.curveAngle(1), -180.0);
    EXPECT_EQ(r.track.curveValue1(0), 1.609344);
    EXPECT_EQ(r.track.curveValue2(0), -1.609344);
    EXPECT_TRUE(r.track.isCurve(0));
}

TEST(ICR2TrkFileTest, sectionAttributesByKind)
{
    TrkFileBuilder b(1);
    // On a straight all five words are attributes. Four hold patterns that have a text, while 5
    // has none and must give a null pointer.
    b.addSection(1, 10).values = {std::int32_t(0xCCCCCCCC), 5, 0x07070707, 0x08080808, 0x40000000};
    // The words 1, 2 and 3 are curve values here and must not appear as attributes. 0x40000001 is
    // one off a pattern with a text, which shows that the match is exact.
    b.addSection(2, 10).values = {1, 2, 3, std::int32_t(0xCCCCCCCC), 0x40000001};
    b.finish();
    const ReadTrack r(b);
    EXPECT_EQ(r.track.sectionAttributeCount(0), 5);
    EXPECT_EQ(r.track.sectionAttributeCount(1), 2);
    EXPECT_EQ(r.track.sectionAttribute(0, 1), 5);
    EXPECT_STREQ(r.track.sectionAttributeText(0, 0), "0xCCCCCCCC");
    EXPECT_EQ(r.track.sectionAttributeText(0, 1), nullptr);
    EXPECT_STREQ(r.track.sectionAttributeText(0, 2), "0x07070707");
    EXPECT_STREQ(r.track.sectionAttributeText(0, 3), "0x08080808");
    EXPECT_STREQ(r.track.sectionAttributeText(0, 4), "0x40000000");
    // A curve's attributes are its last two words.
    EXPECT_EQ(r.track.sectionAttribute(1, 0), std::int32_t(0xCCCCCCCC));
    EXPECT_STREQ(r.track.sectionAttributeText(1, 0), "0xCCCCCCCC");
    EXPECT_EQ(r.track.sectionAttribute(1, 1), 0x40000001);
    EXPECT_EQ(r.track.sectionAttributeText(1, 1), nullptr);
}

TEST(ICR2TrkFileTest, lineOffsetsWrapAndNeedLines)
{
    TrkFileBuilder b(3);
    // Only the first three offsets count with three lines; the 99s fill unused header slots and
    // would show up if the reader wrapped at 11.
    b.lineOffsets = {-31680, 31680, 7, 99, 99, 99, 99, 99, 99, 99, 99};
    b.addSection(1, 10);
    b.finish();
    const ReadTrack r(b);
    EXPECT_EQ(r.track.lineOffset(0), -1.609344);
    // Line numbers wrap at the line count: 4 becomes 1 and 5 becomes 2.
    EXPECT_EQ(r.track.lineOffset(4), r.track.lineOffset(1));
    EXPECT_EQ(r.track.lineOffset(4), 1.609344);
    EXPECT_EQ(r.track.lineOffset(5), lengthToKilometres(7));

    // A file without lines is valid and has no pieces. Only asking for an offset fails, as there
    // is nothing to wrap around.
    TrkFileBuilder noLines(0);
    noLines.addSection(1, 10);
    const ReadTrack none(noLines.finish());
    EXPECT_EQ(none.track.lineCount(0), 0);
    EXPECT_EQ(errorText<XAssumption>([&] { none.track.lineOffset(0); }), kAssumption + "ICR2 TRK file has no lines");
}

TEST(ICR2TrkFileTest, piecesKeepTheirWords)
{
    TrkFileBuilder b(2);
    b.addSection(1, 10);
    b.addSection(1, 10);
    b.finish();
    b.pieces[3] = TrkFileBuilder::piece(31680, 2, 3, 0, 5, -31680);
    const ReadTrack r(b);
    EXPECT_EQ(r.track.pieceIndex(1, 1), 3);
    EXPECT_EQ(r.track.pieceCubic(3), 1.609344);
    EXPECT_EQ(r.track.pieceQuadratic(3), lengthToKilometres(2));
    EXPECT_EQ(r.track.pieceLinear(3), lengthToKilometres(3));
    EXPECT_EQ(r.track.pieceAltitude(3), 0.0);
    EXPECT_EQ(r.track.pieceValue1(3), lengthToKilometres(5));
    EXPECT_EQ(r.track.pieceValue2(3), -1.609344);
    // The format has no third value, so the reader repeats the first one, here 5.
    EXPECT_EQ(r.track.pieceValue3(3), lengthToKilometres(5));
    EXPECT_EQ(r.track.pieceAttributeCount(3), 0);
}

TEST(ICR2TrkFileTest, objectsFormOneListInWordOrder)
{
    TrkFileBuilder b(1);
    // The words of an object are attribute, distance, distance, attribute, attribute, so
    // consecutive numbers show any that are swapped.
    b.addSection(1, 10, 0, {{11, 12, 13, 14, 15}, {21, 22, 23, 24, 25}});
    b.addSection(1, 10);
    b.addSection(1, 10, 0, {{std::int32_t(0xCCCCCCCC), -31680, 5, 0x08080808, 0x07070707}});
    b.finish();
    const ReadTrack r(b);
    EXPECT_EQ(r.track.objectCount(0), 2);
    EXPECT_EQ(r.track.objectCount(1), 0);
    EXPECT_EQ(r.track.objectCount(2), 1);
    EXPECT_EQ(r.track.objectIndex(0, 1), 1);
    // Section 1 has no objects, so the object of section 2 follows the two of section 0 directly
    // and has index 2.
    EXPECT_EQ(r.track.objectIndex(2, 0), 2);
    const std::int32_t e = r.track.objectIndex(0, 1);
    EXPECT_EQ(r.track.objectAttribute(e, 0), 21);
    EXPECT_EQ(r.track.objectDistance1(e), lengthToKilometres(22));
    EXPECT_EQ(r.track.objectDistance2(e), lengthToKilometres(23));
    EXPECT_EQ(r.track.objectAttribute(e, 1), 24);
    EXPECT_EQ(r.track.objectAttribute(e, 2), 25);
    EXPECT_EQ(r.track.objectDistance3(e), 0.0);
    EXPECT_EQ(r.track.objectAttributeCount(e), 3);
    EXPECT_EQ(r.track.objectDistance1(2), -1.609344);
    EXPECT_STREQ(r.track.objectAttributeText(2, 0), "0xCCCCCCCC");
    EXPECT_STREQ(r.track.objectAttributeText(2, 1), "0x08080808");
    EXPECT_STREQ(r.track.objectAttributeText(2, 2), "0x07070707");
    EXPECT_EQ(r.track.objectDistance2(2), lengthToKilometres(5));
}

TEST(ICR2TrkFileTest, surfaceStripsLieBetweenBoundaries)
{
    TrkFileBuilder b(1);
    b.addSection(1, 10, 2);
    b.addSection(1, 10, 3);
    b.addSection(1, 10, 0);
    // The table is shared by the sections: records 0 and 1 belong to section 0, and 2 to 4 to
    // section 1.
    b.boundaries = {{1, 2, 3}, {4, 5, 6}, {31680, -31680, 7}, {8, 9, 10}, {11, 12, 13}};
    b.finish();
    const ReadTrack r(b);
    EXPECT_EQ(r.track.surfaceCount(0), 1);
    EXPECT_EQ(r.track.surfaceCount(1), 2);
    // The count is one less than the boundaries, so a section without boundaries gives -1 and not
    // 0.
    EXPECT_EQ(r.track.surfaceCount(2), -1);
    const std::int32_t s = r.track.surfaceIndex(1, 0);
    EXPECT_EQ(s, 2);
    // Strip 2 lies between boundary 2 and boundary 3: edge A comes from {31680, -31680, 7}, edge B
    // from {8, 9, 10}, and the code from the first of the two.
    EXPECT_EQ(r.track.surfaceEdgeA1(s), 1.609344);
    EXPECT_EQ(r.track.surfaceEdgeA2(s), -1.609344);
    EXPECT_EQ(r.track.surfaceEdgeB1(s), lengthToKilometres(8));
    EXPECT_EQ(r.track.surfaceEdgeB2(s), lengthToKilometres(9));
    EXPECT_EQ(r.track.surfaceCode(s), 7);
    EXPECT_EQ(r.track.surfaceIndex(1, 1), 3);
    EXPECT_EQ(r.track.surfaceCode(4), 13);
    EXPECT_EQ(r.track.surfaceAttributeCount(s), 0);
}

TEST(ICR2TrkFileTest, damagedCountsFailAsShortReads)
{
    struct Case {
        const char* name;
        void (*breakIt)(TrkFileBuilder&);
    };
    // The sizes must be worked out in 64 bits: 0x40000000 sections need a table of 2^32 bytes,
    // which would be 0 in 32 bits. Two sections of 11 lines need 22 pieces, or 704 bytes, more
    // than the file has left. Two objects need 40 bytes where 20 remain.
    const Case cases[] = {
        {"section count", [](TrkFileBuilder& b) { b.sectionCount = 0x40000000; }},
        {"section count wraps", [](TrkFileBuilder& b) { b.sectionCount = 0xFFFFFFFF; }},
        {"pieces", [](TrkFileBuilder& b) { b.sectionCount = 2; }},
        {"surface table", [](TrkFileBuilder& b) {
             b.surfaceTableSize = 0xFFFFFFF0;
             b.surfaceTableBytes = 0;
         }},
        {"object count", [](TrkFileBuilder& b) { b.sections[0].objectCount = 0xFFFFFFFF; }},
        {"object count fits one short", [](TrkFileBuilder& b) { b.sections[0].objectCount = 2; }},
    };
    for (const Case& c : cases) {
        TrkFileBuilder b(11);
        b.addSection(1, 10, 0, {{1, 2, 3, 4, 5}});
        b.finish();
        c.breakIt(b);
        const TemporaryDirectory dir;
        // Opened outside the try block so that the handler can still ask for the file name.
        const Handle<SubFile> stream = openBytes(dir, b.bytes());
        try {
            ICR2TrkFile track(stream);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const XFileRead& e) {
            EXPECT_EQ(std::string(e.what()), XFileRead(stream->fileName()).what()) << c.name;
        }
    }
}

TEST(ICR2TrkFileTest, truncatedFileRaisesReadError)
{
    const std::vector<unsigned char> whole = oneStraight().bytes();
    // An empty file, one byte less than the 68-byte header, and a file that lacks only its last
    // byte.
    for (std::size_t cut : {std::size_t(0), std::size_t(67), whole.size() - 1}) {
        const std::vector<unsigned char> part(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
        // Searching backwards from position 0 makes this a test for the beginning of the text, as
        // the name of the temporary file is not known here.
        EXPECT_EQ(readError(part).rfind(XFileRead("").what(), 0), 0u) << cut;
    }
}

} // namespace
