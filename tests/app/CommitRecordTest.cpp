/*
 * Pins the exact bytes of the commit record and the backup note, the digests both carry, and the
 * rule for what counts as a file name. The tests turn a record or a note into text, compare it
 * with a literal and parse that same literal back, so writer and reader cannot drift together away
 * from the format. Texts of version 1 are only parsed, never written, which keeps records and
 * notes already on disk readable.
 */
#include "app/transaction/CommitRecord.h"
#include "app/transaction/FileDigest.h"
#include "app/transaction/TrackBackup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileDigestTest, digestsAreXxh3OfSixtyFourBitsInPiecesOrWhole)
{
    // The empty text has a digest of its own, which returns below as the digest of files of length
    // 0.
    EXPECT_EQ(FileDigest::text(FileDigest::of("", 0)), "2d06800538d394c2");
    EXPECT_EQ(FileDigest::text(FileDigest::of("abc", 3)), "78af5f94892f3950");
    // The value depends on the bytes alone, not on how they are split: 4, 0 and 5 bytes make
    // "converted", and the empty piece adds nothing to the size of 9.
    FileDigest pieces;
    pieces.add("conv", 4);
    pieces.add("", 0);
    pieces.add("erted", 5);
    EXPECT_EQ(FileDigest::text(pieces.value()), "4fd976e08d10e875");
    EXPECT_EQ(pieces.size(), 9u);
}

TEST(CommitRecordTest, aRecordHoldsAnyNameWithTheLengthsAndDigestsOfItsFiles)
{
    // An entry is the name, then size and digest of the new file, then size and digest of the
    // original.
    const std::vector<CommitRecord::Entry> files{{"a\nb.mip", 9, 0x4fd976e08d10e875, 8, 0x9fa90f519f2da9f9},
        {"oval dat", 3, 0x78af5f94892f3950, 0, 0x2d06800538d394c2}};
    // The name stands last, behind its length in bytes. The reader takes 7 bytes for the first
    // name and so does not stop at the newline inside it; the 8 of the second carry its space.
    const std::string text = "corvane commit 2\nconvert keeping originals\nfiles 2\n"
                             "9 4fd976e08d10e875 8 9fa90f519f2da9f9 7 a\nb.mip\n"
                             "3 78af5f94892f3950 0 2d06800538d394c2 8 oval dat\n"
                             "end\n";
    EXPECT_EQ(CommitRecord::text(CommitRecord::Kind::ConvertKeepingOriginals, files), text);
    const CommitRecord::Contents read = CommitRecord::parse(text);
    EXPECT_EQ(read.reading, CommitRecord::Reading::Ours);
    EXPECT_EQ(read.version, 2);
    EXPECT_EQ(read.kind, CommitRecord::Kind::ConvertKeepingOriginals);
    ASSERT_EQ(read.files.size(), 2u);
    EXPECT_EQ(read.files[0].name, "a\nb.mip");
    EXPECT_EQ(read.files[0].newDigest, 0x4fd976e08d10e875u);
    EXPECT_EQ(read.files[0].originalSize, 8u);
    EXPECT_EQ(read.files[1].name, "oval dat");
    EXPECT_EQ(read.files[1].newSize, 3u);
}

TEST(CommitRecordTest, recordsOfCorvane100AreReadAsItWroteThem)
{
    // Version 1 has one name a line, without lengths, sizes or digests. The third text has a blank
    // line and no newline after its last name, and must still give exactly two names.
    const struct {
        const char* bytes;
        CommitRecord::Kind kind;
        std::vector<std::string> names;
    } cases[] = {
        {"corvane commit 1\noval.dat\nfence.mip\n", CommitRecord::Kind::Convert, {"oval.dat", "fence.mip"}},
        {"corvane commit 1 keeping originals\noval.dat\ncorvane.backup\n", CommitRecord::Kind::ConvertKeepingOriginals,
            {"oval.dat", "corvane.backup"}},
        {"corvane restore 1\noval.dat\n\nsunny.pcx", CommitRecord::Kind::Restore, {"oval.dat", "sunny.pcx"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const CommitRecord::Contents read = CommitRecord::parse(c.bytes);
        EXPECT_EQ(read.reading, CommitRecord::Reading::Ours);
        EXPECT_EQ(read.version, 1);
        EXPECT_EQ(read.kind, c.kind);
        std::vector<std::string> names;
        for (const CommitRecord::Entry& file : read.files)
            names.push_back(file.name);
        EXPECT_EQ(names, c.names);
    }
}

TEST(CommitRecordTest, namesOfCorvane100AreReadInTheCodePageItWroteThemIn)
{
    // "f\xf6hn.mip": 1.0.0 on Windows wrote the names of the narrow calls, in
    // the system's code page (Western European where the tests run); elsewhere
    // a name is its bytes.
#ifdef _WIN32
    const std::string expected = "f\xc3\xb6hn.mip";
#else
    const std::string expected = "f\xf6hn.mip";
#endif
    // The same raw byte goes through the record's reader and the note's, so both must convert
    // names alike. In the Western European code page F6 is U+00F6, which UTF-8 writes as C3 B6.
    const CommitRecord::Contents record = CommitRecord::parse("corvane commit 1\nf\xf6hn.mip\n");
    ASSERT_EQ(record.files.size(), 1u);
    EXPECT_EQ(record.files[0].name, expected);

    const TrackBackup::Note note = TrackBackup::parseNote("corvane backup 1\n9 7339124355719834169 f\xf6hn.mip\n");
    ASSERT_EQ(note.files.size(), 1u);
    EXPECT_EQ(note.files.begin()->first, expected);
}

TEST(CommitRecordTest, fileNamesOfAFolder)
{
    // On POSIX a '\' is a byte of a name; on Windows it separates.
#ifdef _WIN32
    const bool backslashFits = false;
#else
    const bool backslashFits = true;
#endif
    // Of the names made of dots only "." and ".." are refused; three dots or a single space are
    // ordinary names. A separator anywhere refuses the name, so a listed file lies in the folder
    // itself.
    const struct {
        const char* name;
        bool fits;
    } cases[] = {{"oval.dat", true}, {"a\nb.mip", true}, {" ", true}, {"", false}, {".", false}, {"..", false},
        {"../x.mip", false}, {"a/b.mip", false}, {"a\\b.mip", backslashFits}, {"...", true}};
    for (const auto& c : cases)
        EXPECT_EQ(CommitRecord::isFileName(c.name), c.fits) << c.name;
}

TEST(TrackBackupNoteTest, aNoteNamesEachBackupWithWhatWasWrittenAndWhatItKeeps)
{
    TrackBackup::Note note;
    note.laterChanges = true;
    // The files go in out of order, and the text lists them sorted by name. Each line gives what
    // was written before what the backup keeps: for oval.dat 9 bytes written, 8 kept.
    note.files["oval.dat"] = {{9, 0x4fd976e08d10e875}, TrackBackup::Written{8, 0x9fa90f519f2da9f9}};
    note.files["a\nb.mip"] = {{3, 0x78af5f94892f3950}, TrackBackup::Written{0, 0x2d06800538d394c2}};
    const std::string text = "corvane backup 2\nlater changes\nfiles 2\n"
                             "3 78af5f94892f3950 0 2d06800538d394c2 7 a\nb.mip\n"
                             "9 4fd976e08d10e875 8 9fa90f519f2da9f9 8 oval.dat\n"
                             "end\n";
    EXPECT_EQ(TrackBackup::noteText(note), text);
    const TrackBackup::Note read = TrackBackup::parseNote(text);
    EXPECT_EQ(read.version, 2);
    EXPECT_TRUE(read.laterChanges);
    ASSERT_EQ(read.files.size(), 2u);
    EXPECT_EQ(read.files.at("oval.dat").written, (TrackBackup::Written{9, 0x4fd976e08d10e875}));
    EXPECT_EQ(read.files.at("oval.dat").backup, (TrackBackup::Written{8, 0x9fa90f519f2da9f9}));

    // Corvane 1.0.0's note: FNV-1a digests in decimal, no backup digests; a name of another folder is not ours.
    const TrackBackup::Note old = TrackBackup::parseNote("corvane backup 1\n9 7339124355719834169 oval.dat\n3 1 ../x.mip\n");
    EXPECT_EQ(old.version, 1);
    ASSERT_EQ(old.files.size(), 1u);
    EXPECT_EQ(old.files.at("oval.dat").written, (TrackBackup::Written{9, 7339124355719834169u}));
    EXPECT_FALSE(old.files.at("oval.dat").backup);

    // Each text breaks the form in one way: a count of 1 without an entry, version 3, carriage
    // returns before the newlines. Parsing must not throw but give a note without files or later
    // changes.
    for (const char* damaged : {"corvane backup 2\nfiles 1\nend\n", "corvane backup 3\nfiles 0\nend\n", "corvane backup 2\r\nfiles 0\r\nend\r\n"})
        EXPECT_TRUE(TrackBackup::parseNote(damaged).files.empty() && !TrackBackup::parseNote(damaged).laterChanges) << damaged;
}

} // namespace
