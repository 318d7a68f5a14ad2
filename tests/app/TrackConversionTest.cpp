/*
 * Converts tracks in temporary game folders and compares the files on disk, byte for byte, with
 * the same samples built in converted form. The tests come in through two doors: press and scan
 * drive the list boxes and a shell that records messages, while convertTrack is called directly
 * where the raised error text or the options matter. A failing track must keep its archive as it
 * was, so the failure cases read it back as well as checking the message. The samples rely on a
 * palette plan that moves 48 to 100 and 100 to 101, so a file remapped twice would differ from the
 * expected one.
 */
#include "app/transaction/TrackConversion.h"

#include "app/view/SelectionConversion.h"
#include "app/view/TrackCatalogue.h"
#include "archive/FileFactoryRegistry.h"
#include "archive/N2FileFactory.h"
#include "platform/FileOperations.h"
#include "tests/app/SampleTrackFiles.h"
#include "tests/app/TrackPalettes.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/MipBytes.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/TdoBytes.h"
#include "tests/fixtures/TempGame.h"
#include "tests/support/MemoryListBox.h"
#include "tests/support/MemoryShell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using namespace sampletrack;

// GoogleTest builds a new fixture for each test, so the game folder, both lists and the recorded
// messages start empty. A test that needs several independent games, as the one on palette
// spellings does, makes its own TempGame inside its loop.
class TrackConversionTest : public testing::Test {
protected:
    // Puts the archive on disk and also lists the name as unconverted, so a test can select it
    // without a scan first. Tests that call mGame.addTrack leave the list empty and have to
    // convert by name.
    std::string addTrack(const std::string& name, const DatBuilder& archive)
    {
        const std::string path = mGame.addTrack(name, archive);
        mUnconverted.addString(name);
        return path;
    }

    // Reads the file from disk at each call, so it shows what a conversion wrote and not what a
    // kept factory remembers. The archive carries the name of its folder: oval/oval.dat.
    Bytes archiveOf(const std::string& track) { return readFileBytes(mGame.trackFile(track, track + ".dat")); }

    // Works on whatever is selected in mUnconverted at that moment; converted names leave that
    // list for mOk and failed ones stay in it, still selected.
    void press() { convertSelected(mGame.gameDirectory(), mUnconverted, mOk, racing3(), mShell); }
    void scan() { scanTracks(mGame.gameDirectory(), mUnconverted, mOk, racing3(), mShell); }

    TempGame mGame;
    MemoryListBox mUnconverted;
    MemoryListBox mOk;
    MemoryShell mShell;
};

TEST_F(TrackConversionTest, twoSelectedTracksAreConvertedAndMoveToOk)
{
    addTrack("oval", sampleArchive(false));
    addTrack("Road", sampleArchive(false));
    addTrack("zeta", sampleArchive(false));
    mUnconverted.select("oval");
    mUnconverted.select("Road");
    press();

    // Road comes after oval, the order with letter case ignored; plain byte order would put the
    // capital first.
    EXPECT_THAT(mOk.texts(), ElementsAre("oval", "Road"));
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("zeta"));
    EXPECT_THAT(mShell.messages(), IsEmpty());
    // One wait spans the whole press, although two tracks were converted, and a depth of zero
    // shows that it was ended again.
    EXPECT_EQ(mShell.waitCount(), 1);
    EXPECT_EQ(mShell.waitDepth(), 0);
    EXPECT_EQ(archiveOf("oval"), sampleArchive(true).bytes());
    EXPECT_EQ(archiveOf("Road"), sampleArchive(true).bytes());
    EXPECT_EQ(archiveOf("zeta"), sampleArchive(false).bytes());
}

TEST_F(TrackConversionTest, nothingSelectedSaysSoAndChangesNothing)
{
    addTrack("oval", sampleArchive(false));
    press();
    EXPECT_THAT(mShell.messages(), ElementsAre("No tracks are currently selected for conversion."));
    // The message comes without a wait having been started, so there is none to end.
    EXPECT_EQ(mShell.waitCount(), 0);
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("oval"));
    EXPECT_EQ(archiveOf("oval"), sampleArchive(false).bytes());
}

TEST_F(TrackConversionTest, trackWithAMalformedMemberIsLeftUnchangedAndStaysSelected)
{
    DatBuilder broken = sampleArchive(false);
    // The record of type 12 is what the walk refuses. It is added to an otherwise good archive, so
    // the rest of bravo could have been converted.
    broken.add("BAD.3DO", tdobytes::file({{"PRIM", tdobytes::primitives(4, {tdobytes::record(12, {0})}), {}}}));
    addTrack("alpha", sampleArchive(false));
    addTrack("bravo", broken);
    addTrack("charlie", sampleArchive(false));
    // This loose texture is well formed. It must stay unconverted all the same, since a fault in
    // the archive stops the whole track and not just the member.
    mGame.addLooseFile("bravo", "loose.mip", fenceMip(false));
    for (const char* name : {"alpha", "bravo", "charlie"})
        mUnconverted.select(name);
    press();

    EXPECT_THAT(mShell.messages(), ElementsAre("bravo: A programming assumption was invalid: 3DO type unrecognized"));
    EXPECT_EQ(mShell.waitDepth(), 0);
    // The press goes on past it.
    EXPECT_THAT(mOk.texts(), ElementsAre("alpha", "charlie"));
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("bravo"));
    EXPECT_THAT(mUnconverted.selectedTexts(), ElementsAre("bravo"));
    // The good tracks stand on either side of the failing one: the failure neither undoes alpha,
    // done before it, nor keeps charlie from being done after it.
    EXPECT_EQ(archiveOf("alpha"), sampleArchive(true).bytes());
    EXPECT_EQ(archiveOf("bravo"), broken.bytes());
    EXPECT_EQ(readFileBytes(mGame.trackFile("bravo", "loose.mip")), fenceMip(false));
    EXPECT_EQ(archiveOf("charlie"), sampleArchive(true).bytes());

    // Pressing again retries the failing track, which still plans from its own palette.
    mShell.clearMessages();
    // No new select is needed, because the failed track kept its selection and the other two have
    // left the list.
    press();
    EXPECT_THAT(mShell.messages(), ElementsAre("bravo: A programming assumption was invalid: 3DO type unrecognized"));
    EXPECT_EQ(archiveOf("bravo"), broken.bytes());
    // The scan finds bravo unconverted, as the failed presses left its palette as it was.
    scan();
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("bravo"));
}

// The bad member is added last, behind members that are well formed, so a conversion that wrote as
// it went would already have changed the archive when it met the fault.
TEST_F(TrackConversionTest, malformedMembersOfEveryKindStopTheTrackBeforeAnyWrite)
{
    // One byte less than the texture's headers call for, so the headers read well and the read of
    // the pixels fails.
    Bytes shortLevel = fenceMip(false);
    shortLevel.resize(shortLevel.size() - 1);
    const struct {
        const char* member;
        Bytes bytes;
        std::string message;
    } cases[] = {
        {"LAST.MIP", shortLevel, "Couldn't read file LAST.MIP"},
        {"LAST.SRB", Bytes(40, 0), "Couldn't seek in file LAST.SRB"},
        {"LAST.srb", mipbytes::srb(Bytes(30, 0)), "A programming assumption was invalid: Mip not found"},
        {"LAST.PCX", Bytes(700, 0), "Couldn't seek in file LAST.PCX"},
        // Its polygon's colour is remapped in memory before the walk meets the fault.
        {"LAST.3DO", tdobytes::file({{"PRIM", tdobytes::primitives(4, {tdobytes::record(2, {0, 48, 0}), tdobytes::record(12, {0})}), {}}}),
            "A programming assumption was invalid: 3DO type unrecognized"},
    };
    // The cases share one game, so each gets a folder of its own: track0 for LAST.MIP up to track4
    // for LAST.3DO.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        const std::string track = "track" + std::to_string(n++);
        DatBuilder broken = sampleArchive(false);
        broken.add(c.member, c.bytes);
        mGame.addTrack(track, broken);
        // Called directly, the conversion raises its error, and the text lacks the "track: "
        // prefix that press puts before it in a message.
        EXPECT_EQ(errorText([&] { convertTrack(mGame.gameDirectory(), track, racing3()); }), c.message);
        EXPECT_EQ(archiveOf(track), broken.bytes());
    }
}

TEST_F(TrackConversionTest, memberCutShortByTheArchiveEndStopsTheTrackBeforeAnyWrite)
{
    // The directory promises the last member's bytes, the file ends before
    // its last pixel: the texture's headers all read well.
    DatBuilder archive = sampleArchive(false);
    // Added last so that its pixels end the file. In the test above the member itself is built
    // short; here it is whole and the file is cut, and both end in the same message.
    archive.add("LAST.MIP", fenceMip(false));
    Bytes truncated = archive.bytes();
    truncated.pop_back();
    const std::string path = mGame.addTrack("oval", archive);
    // Overwrites the whole archive that addTrack has just written. That call has to come first, as
    // it makes the folder and gives the path.
    writeFileBytes(path, truncated);
    EXPECT_EQ(errorText([&] { convertTrack(mGame.gameDirectory(), "oval", racing3()); }), "Couldn't read file LAST.MIP");
    EXPECT_EQ(archiveOf("oval"), truncated);
}

/// A texture of one 8-bit level of side x side pixels cycling through 48, 60
/// and 100, or through what the conversion makes of them.
Bytes largeMip(std::uint32_t side, bool converted)
{
    // The pairs follow the plan of the sample palette: 48 becomes 100, 60 becomes 9 and 100
    // becomes 101. Since 100 is both a result and a source, a run remapped twice would turn 48
    // into 101 and fail the comparison.
    const unsigned char values[3] = {
        (unsigned char)(converted ? 100 : 48), (unsigned char)(converted ? 9 : 60), (unsigned char)(converted ? 101 : 100)};
    // One factor is widened first, so the product is computed in std::size_t and not in 32 bits.
    Bytes pixels(std::size_t(side) * side);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = values[i % 3];
    // The first argument is a palette index too, so it has to follow the pixels: 48 before the
    // conversion, 100 after it.
    return mipbytes::mip(values[0], {mipbytes::level(side, side, side, pixels)});
}

TEST_F(TrackConversionTest, neighbouringTexturesOfMoreThanARunAreEachConverted)
{
    // Neighbouring textures are remapped together up to 256 KiB: these make
    // several such runs, one of them a texture larger than that on its own,
    // another broken by a file of no kind.
    const std::uint32_t sides[] = {200, 200, 200, 200, 200, 200, 200, 600, 300, 100, 200};
    // In pixels alone, six textures of side 200 take 240000 bytes and the seventh brings them to
    // 280000, past the 262144 of a run. Side 600 takes 360000 by itself. The same lambda builds
    // the input and the expected archive, so the two differ only in what conversion changes.
    const auto track = [&](bool converted) {
        DatBuilder archive;
        archive.add("SUNNY.PCX", sunnyPcx(converted)).add("WALL.3DO", tdoIdStub());
        // After T8.MIP come TREE.SRB and NOTES.TXT, which part it from T9.MIP. The two bytes of
        // NOTES.TXT, 48 and 60, are values the plan would change, so a run reaching across that
        // member would show.
        for (std::size_t i = 0; i < std::size(sides); ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "T%zu.MIP", i);
            archive.add(name, largeMip(sides[i], converted));
            if (i == 8)
                archive.add("TREE.SRB", treeSrb(converted)).add("NOTES.TXT", Bytes{48, 60});
        }
        return archive;
    };
    addTrack("oval", track(false));
    convertTrack(mGame.gameDirectory(), "oval", racing3());
    EXPECT_EQ(archiveOf("oval"), track(true).bytes());
}

TEST_F(TrackConversionTest, missingPaletteShowsTheFactoryErrorAndChangesNothing)
{
    DatBuilder noPalette;
    // WALL.3DO has to be there for the folder to be recognised as a game's at all; without a 3DO
    // member the error would be a different one.
    noPalette.add("WALL.3DO", tdoIdStub()).add("FENCE.MIP", fenceMip(false));
    addTrack("oval", noPalette);
    mUnconverted.select("oval");
    press();
    EXPECT_THAT(mShell.messages(), ElementsAre("oval: A programming assumption was invalid: N2 subfile not found"));
    EXPECT_THAT(mUnconverted.selectedTexts(), ElementsAre("oval"));
    EXPECT_EQ(archiveOf("oval"), noPalette.bytes());
}

TEST_F(TrackConversionTest, paletteFileTakesTheNewPaletteWhateverItsSpellingAndRescansAsOk)
{
    for (const char* spelling : {"SUNNY.PCX", "sunny.pcx", "Sunny.Pcx", "sunny.PCX"}) {
        SCOPED_TRACE(spelling);
        // Each spelling gets a new game and new lists, while mShell is shared, so its check for no
        // messages covers the spellings tried so far.
        TempGame game;
        game.addTrack("oval", sampleArchive(false, spelling));
        MemoryListBox unconverted;
        MemoryListBox ok;
        scanTracks(game.gameDirectory(), unconverted, ok, racing3(), mShell);
        // An assertion that ends the test, since the select and the conversion below mean nothing
        // if oval is not listed.
        ASSERT_THAT(unconverted.texts(), ElementsAre("oval"));
        unconverted.select("oval");
        convertSelected(game.gameDirectory(), unconverted, ok, racing3(), mShell);
        EXPECT_EQ(readFileBytes(game.trackFile("oval", "oval.dat")), sampleArchive(true, spelling).bytes());
        // The press has already moved oval to ok. Finding it there once after this scan shows that
        // a scan refills the lists and does not add to them.
        scanTracks(game.gameDirectory(), unconverted, ok, racing3(), mShell);
        EXPECT_THAT(ok.texts(), ElementsAre("oval"));
        EXPECT_THAT(unconverted.texts(), IsEmpty());
        EXPECT_THAT(mShell.messages(), IsEmpty());
    }
}

/// Another program shortens a loose picture to fewer bytes than a palette
/// takes, after the conversion checked it and just before its new file is
/// made: the conversion reads it again.
class ShortenedAsItsNewFileIsMade : public FileOperations {
public:
    // Takes effect from construction: install puts this object in place and returns the one it
    // displaced. The path is stored first, following the order of the members, so create can use
    // it as soon as the object is installed.
    explicit ShortenedAsItsNewFileIsMade(std::string victim)
        : mVictim(std::move(victim)), mPrevious(FileOperations::install(this))
    {
    }
    // Puts back the displaced object, so such objects have to go in the reverse order of their
    // making, as locals do.
    ~ShortenedAsItsNewFileIsMade() override { FileOperations::install(mPrevious); }

    File create(const std::string& path, const std::string& model) override
    {
        // The model is the existing file that the new one is to replace. The paths are compared as
        // exact text, so the victim has to be spelled as the conversion spells it. The 100 bytes
        // written are fewer than the 768 that 256 colours of three bytes take.
        if (model == mVictim)
            writeFileBytes(mVictim, Bytes(100, 0x5A));
        return FileOperations::create(path, model);
    }

private:
    std::string mVictim;
    // Not owned; it has to outlive this object, which hands it back on destruction.
    FileOperations* mPrevious;
};

TEST_F(TrackConversionTest, aLoosePictureShortenedBeforeItIsReadAgainFailsTheTrackAndIsKept)
{
    DatBuilder archive;
    archive.add("WALL.3DO", tdoIdStub()).add("FENCE.MIP", fenceMip(false));
    addTrack("oval", archive);
    mGame.addLooseFile("oval", "sunny.pcx", sunnyPcx(false));
    const std::string sunny = mGame.trackFile("oval", "sunny.pcx");
    {
        // The inner block ends the substitution before the files are read back.
        const ShortenedAsItsNewFileIsMade shortened(sunny);
        EXPECT_EQ(errorText([&] { convertTrack(mGame.gameDirectory(), "oval", racing3()); }),
            "Couldn't seek in file sunny.pcx");
    }
    // The archive was well formed and could have been converted, yet it is not replaced, because a
    // track changes as a whole or not at all.
    EXPECT_EQ(archiveOf("oval"), archive.bytes());
    EXPECT_EQ(readFileBytes(sunny), Bytes(100, 0x5A));
}

TEST_F(TrackConversionTest, looseFilesAreConvertedOnceEachAndOthersLeftAlone)
{
    // The palette is a loose file with no PCX member of its name.
    DatBuilder archive;
    archive.add("WALL.3DO", tdoIdStub()).add("FENCE.MIP", fenceMip(false));
    addTrack("oval", archive);
    mGame.addLooseFile("oval", "sunny.pcx", sunnyPcx(false));
    mGame.addLooseFile("oval", "fence.mip", fenceMip(false));
    mGame.addLooseFile("oval", "tree.SRB", treeSrb(false));
    mGame.addLooseFile("oval", "car.3do", carTdo(false));
    mGame.addLooseFile("oval", "sky.PCX", skyPcx(false));
    // Letters of both cases in the extension make this a file that conversion passes over, as the
    // expected bytes below show, while .mip, .SRB and .PCX are taken.
    mGame.addLooseFile("oval", "odd.Mip", fenceMip(false));
    mGame.addLooseFile("oval", "notes.txt", Bytes{48, 60});
    mUnconverted.select("oval");
    press();

    EXPECT_THAT(mShell.messages(), IsEmpty());
    DatBuilder expected;
    // The palette was loose, so the archive gains no PCX member; its texture is remapped by the
    // loose palette all the same.
    expected.add("WALL.3DO", tdoIdStub()).add("FENCE.MIP", fenceMip(true));
    EXPECT_EQ(archiveOf("oval"), expected.bytes());
    const std::pair<const char*, Bytes> loose[] = {
        {"sunny.pcx", sunnyPcx(true)}, {"fence.mip", fenceMip(true)}, {"tree.SRB", treeSrb(true)},
        {"car.3do", carTdo(true)}, {"sky.PCX", skyPcx(true)}, {"odd.Mip", fenceMip(false)}, {"notes.txt", Bytes{48, 60}},
    };
    for (const auto& [name, bytes] : loose)
        EXPECT_EQ(readFileBytes(mGame.trackFile("oval", name)), bytes) << name;
    scan();
    EXPECT_THAT(mOk.texts(), ElementsAre("oval"));
}

#ifndef _WIN32
// Needs a file system that keeps names apart that differ only in letter case, hence not built for
// Windows. Night.pcx is the first spelling because 'N' (78) sorts before 'n' (110).
TEST_F(TrackConversionTest, aLoosePictureIsTheFileSpelledAsAskedElseTheFirstSpellingInByteOrder)
{
    DatBuilder archive;
    archive.add("WALL.3DO", tdoIdStub()).add("FENCE.MIP", fenceMip(false));
    addTrack("oval", archive);
    for (const char* name : {"SUNNY.PCX", "sunny.pcx"})
        mGame.addLooseFile("oval", name, sunnyPcx(false));
    for (const char* name : {"Night.pcx", "night.PCX"})
        mGame.addLooseFile("oval", name, skyPcx(false));
    convertTrack(mGame.gameDirectory(), "oval", racing3());
    // night.PCX is asked for as night.pcx, which the game finds as Night.pcx: it stays as it was.
    const std::pair<const char*, Bytes> loose[] = {
        {"SUNNY.PCX", sunnyPcx(true)}, {"sunny.pcx", sunnyPcx(true)}, {"Night.pcx", skyPcx(true)}, {"night.PCX", skyPcx(false)},
    };
    for (const auto& [name, bytes] : loose)
        EXPECT_EQ(readFileBytes(mGame.trackFile("oval", name)), bytes) << name;
}
#endif

TEST_F(TrackConversionTest, secondConversionInTheSameRunChangesNothing)
{
    mGame.addTrack("oval", sampleArchive(false));
    convertTrack(mGame.gameDirectory(), "oval", racing3());
    // This call has to see the new palette. Planning again from the old one would send pixels
    // already moved from 48 to 100 on to 101.
    convertTrack(mGame.gameDirectory(), "oval", racing3());
    EXPECT_EQ(archiveOf("oval"), sampleArchive(true).bytes());
}

TEST_F(TrackConversionTest, dryRunChecksEveryFileReportsProgressAndWritesNothing)
{
    mGame.addTrack("oval", sampleArchive(false));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> steps;
    ConvertOptions options;
    options.dryRun = true;
    // Keeps a reference to steps, so clearing that vector below starts a new count without a new
    // callback.
    options.progress = [&](std::uint32_t index, std::uint32_t count) { steps.emplace_back(index, count); };
    convertTrack(mGame.gameDirectory(), "oval", racing3(), options);
    EXPECT_EQ(archiveOf("oval"), sampleArchive(false).bytes());
    // Every member, then the palette cached under "sunny": the member is
    // spelled SUNNY, which the factory serves as a PCX file of its own.
    const std::uint32_t files = std::uint32_t(sampleArchive(false).memberCount()) + 1;
    // Ends the test if the number of steps is wrong, as the loop below indexes steps up to files.
    ASSERT_EQ(steps.size(), files);
    for (std::uint32_t i = 0; i < files; ++i)
        EXPECT_EQ(steps[i], std::make_pair(i, files));

    DatBuilder broken = sampleArchive(false);
    // The bytes of one kind under the extension of another: a dry run writes nothing but still
    // reads each file far enough to raise its error.
    broken.add("BAD.MIP", mipbytes::srb(Bytes(30, 0)));
    mGame.addTrack("bad", broken);
    EXPECT_EQ(errorText([&] { convertTrack(mGame.gameDirectory(), "bad", racing3(), options); }),
        "A programming assumption was invalid: Mip not found");

    options.dryRun = false;
    steps.clear();
    convertTrack(mGame.gameDirectory(), "oval", racing3(), options);
    // The real run reports as many steps as the dry run did, so a count taken from one holds for
    // the other.
    EXPECT_EQ(steps.size(), files);
    EXPECT_EQ(archiveOf("oval"), sampleArchive(true).bytes());
}

TEST_F(TrackConversionTest, registryOfItsOwnReadsARewrittenTrackAfresh)
{
    // Registered by address with the registry of each round, so it is declared outside the loop
    // and outlives them both.
    N2FileFactory prototype;
    mGame.addTrack("oval", sampleArchive(false));
    for (int round = 0; round < 2; ++round) {
        FileFactoryRegistry registry;
        registry.registerPrototype(&prototype);
        ConvertOptions options;
        options.registry = &registry;
        convertTrack(mGame.gameDirectory(), "oval", racing3(), options);
        EXPECT_EQ(archiveOf("oval"), sampleArchive(true).bytes()) << "round " << round;
        // Unconverted again on disk; only a factory built afresh sees it.
        mGame.addTrack("oval", sampleArchive(false));
    }

    FileFactoryRegistry empty;
    ConvertOptions options;
    options.registry = &empty;
    // No prototype is registered, so nothing can recognise the folder. The loop's last act left
    // the archive unconverted, which is why it is compared with that form.
    EXPECT_EQ(errorText([&] { convertTrack(mGame.gameDirectory(), "oval", racing3(), options); }),
        "A programming assumption was invalid: Couldn't determine game for directory");
    EXPECT_EQ(archiveOf("oval"), sampleArchive(false).bytes());
}

} // namespace
