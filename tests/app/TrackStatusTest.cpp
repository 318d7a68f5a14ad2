/*
 * Checks how a track folder is judged: Ok, Unconverted or Error, with the error text and whether a
 * backup is there. Each case writes a small game folder and asks TrackStatus::afterRecovery, which
 * turns what goes wrong into a state and a text instead of raising it. The palette decides between
 * Ok and Unconverted, a loose one before the archive's own, and it is judged against the reference
 * palette passed in.
 */
#include "app/catalogue/TrackStatus.h"

#include "app/remap/ReferencePalette.h"
#include "app/transaction/TrackBackup.h"
#include "platform/FolderListing.h"
#include "platform/PathSeparator.h"
#include "tests/app/TrackPalettes.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/TempGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using State = TrackStatus::State;

// The cases run from a palette that conforms, through one that does not, to folders that cannot be
// judged, where the library's message becomes the error.
TEST(TrackStatusTest, okUnconvertedOrErrorWithTheLibrarysText)
{
    const ReferencePalette& racing3 = ReferencePalette::nascarRacing3();
    const ReferencePalette& legends = ReferencePalette::nascarLegends();
    // Index 24 is Fixed in NASCAR Racing 3 and Required in NASCAR Legends.
    Palette off24 = convertedPalette(legends);
    // The palette conforms to NASCAR Legends but for this one colour, and one is enough for
    // Unconverted.
    off24.setColourAt(24, Colour(9, 9, 9));
    DatBuilder noPalette;
    noPalette.add("WALL.3DO", tdoIdStub());
    DatBuilder no3do;
    // This palette conforms, so the missing 3DO member alone makes the track an error.
    no3do.add("SUNNY.PCX", pcxBytes(convertedPalette(racing3)));

    struct Case {
        const char* track;
        DatBuilder archive;
        // A reference, so the palettes have to outlive the table of cases.
        const ReferencePalette& reference;
        State state;
        std::string error;
    };
    const Case cases[] = {
        {"atlanta", n2TrackArchive(convertedPalette(racing3)), racing3, State::Ok, ""},
        {"bristol", n2TrackArchive(unconvertedPalette(racing3)), racing3, State::Unconverted, ""},
        {"oval", n2TrackArchive(off24), legends, State::Unconverted, ""},
        {"charlotte", noPalette, racing3, State::Error, "A programming assumption was invalid: N2 subfile not found"},
        {"dover", no3do, racing3, State::Error, "A programming assumption was invalid: Couldn't determine game for directory"},
    };
    for (const Case& c : cases) {
        TempGame game;
        game.addTrack(c.track, c.archive);
        const TrackStatus status = TrackStatus::afterRecovery(c.track, game.trackDirectory(c.track), c.reference);
        EXPECT_EQ(status.name, c.track);
        EXPECT_EQ(status.state, c.state) << c.track;
        EXPECT_EQ(status.error, c.error) << c.track;
    }
}

// One folder exists without an archive and the other does not exist. Both give the same error,
// that of opening the archive, and it names the full path.
TEST(TrackStatusTest, aDirectoryWithoutItsArchiveOrNoneAtAllIsAnErrorNotARaise)
{
    TempGame game;
    game.addTrackDirectory("empty");
    for (const char* track : {"empty", "missing"}) {
        const TrackStatus status = TrackStatus::afterRecovery(track, game.trackDirectory(track), ReferencePalette::nascarRacing3());
        EXPECT_EQ(status.state, State::Error) << track;
        EXPECT_EQ(status.error, "Couldn't open file " + joinPath(game.trackDirectory(track), track + std::string(".dat")));
    }
}

TEST(TrackStatusTest, aFolderUnderTheNameOfACommitsMarkOrRecordMakesTheTrackAnError)
{
    // The one listing passes over folders; what stands under those names is
    // still recovery's to judge, and a folder is none of ours.
    const ReferencePalette& racing3 = ReferencePalette::nascarRacing3();
    for (const char* name : {"corvane.pending", "corvane.commit"}) {
        TempGame game;
        game.addTrack("oval", n2TrackArchive(unconvertedPalette(racing3)));
        // Neither name is looked into; that it belongs to a folder is enough. The text names the
        // entry alone, without its path.
        std::filesystem::create_directory(joinPath(game.trackDirectory("oval"), name));
        const TrackStatus status = TrackStatus::afterRecovery("oval", game.trackDirectory("oval"), racing3);
        EXPECT_EQ(status.state, State::Error) << name;
        EXPECT_EQ(status.error, std::string(name) + " is a directory, not a regular file") << name;
    }
}

TEST(TrackStatusTest, theFoldersOneListingFindsTheLoosePaletteInAnyCaseAndTheBackups)
{
    const ReferencePalette& racing3 = ReferencePalette::nascarRacing3();
    struct Case {
        std::vector<std::string> looseFiles;
        /// Whether the folder holds a backup note that names oval.dat.
        bool note;
        State state;
        // The expected answer on a backup, which is independent of the state: a track can be Ok
        // with one or without one.
        bool backup;
    };
    // The archive's palette is unconverted; a loose one conforms. A backup
    // is one only when the note names it under its exact name.
    const Case cases[] = {
        {{}, false, State::Unconverted, false},
        {{"sunny.pcx"}, false, State::Ok, false},
        {{"SUNNY.PCX"}, false, State::Ok, false},
        {{"Sunny.Pcx", "oval.dat.orig"}, true, State::Ok, true},
        {{"Sunny.Pcx", "oval.dat.orig"}, false, State::Ok, false},
        // Where the system ignores letter case, the note's name opens it.
        {{"OVAL.DAT.orig"}, true, State::Unconverted, namesMatchWithoutCase()},
        {{"notes.orig", "oval.txt.orig", "sunny.pcx.bak"}, true, State::Unconverted, false},
        {{"sunny.pcx/inside", "oval.dat.orig/inside"}, true, State::Unconverted, false},
    };
    for (const Case& c : cases) {
        TempGame game;
        game.addTrack("oval", n2TrackArchive(unconvertedPalette(racing3)));
        // A name such as sunny.pcx/inside puts a file into a folder called sunny.pcx, and such a
        // folder must count neither as the loose palette nor as a backup.
        for (const std::string& file : c.looseFiles)
            game.addLooseFile("oval", file, pcxBytes(convertedPalette(racing3)));
        // The loose files, oval.dat.orig among them, are written with the same picture bytes, so
        // the length the note gives for the backup is the length on disk.
        if (c.note) {
            TrackBackup::Note note;
            note.files["oval.dat"].written = TrackBackup::Written{1, 2};
            // A listing checks a backup by its length alone.
            note.files["oval.dat"].backup = TrackBackup::Written{pcxBytes(convertedPalette(racing3)).size(), 3};
            // The lambda keeps the text in one string, so that both iterators come from the same
            // object.
            game.addLooseFile("oval", "corvane.backup", [&] { const std::string text = TrackBackup::noteText(note); return Bytes(text.begin(), text.end()); }());
        }
        const TrackStatus status = TrackStatus::afterRecovery("oval", game.trackDirectory("oval"), racing3);
        // Two cases have the same loose files and differ only in the note, so the label has to
        // tell it.
        const std::string label = testing::PrintToString(c.looseFiles) + (c.note ? " with the note" : "");
        EXPECT_EQ(status.state, c.state) << label;
        EXPECT_EQ(status.backup, c.backup) << label;
        EXPECT_EQ(status.error, "") << label;
    }
}

} // namespace
