/*
 * Checks how an N2FileFactory recognises a track directory and serves files from it. A
 * default-made factory acts as the prototype: canHandleDirectory() judges a directory by its
 * archive, and cloneForDirectory(), or a FileFactoryRegistry that holds the prototype, gives a
 * factory for one directory. A name is looked up among the loose files first and then in the
 * archive, and a successful open is cached under the exact name. Palettes made by samplePalette()
 * with different numbers serve as markers, so comparing colours tells which file was read. Further
 * tests cover missing, changed, renamed and unwritable files, FIFOs and the count of open files.
 */
#include "archive/N2FileFactory.h"

#include "archive/FileFactoryRegistry.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"
#include "foundation/XNullHandle.h"
#include "foundation/XGeneral.h"
#include "images/PcxFile.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/ChildProcess.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/TempGame.h"
#include "tests/fixtures/Unprivileged.h"
#include "tests/support/OpenFileCount.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

// Two palettes are the same when all 256 colours match and size() agrees. Tests use it to tell
// which copy of a palette file the factory picked, so each copy is written with a different
// samplePalette number.
bool samePalette(const Palette& a, const Palette& b)
{
    for (std::size_t i = 0; i < 256; ++i)
        if (a.colourAt(i) != b.colourAt(i))
            return false;
    return a.size() == b.size();
}

class N2FileFactoryTest : public testing::Test {
protected:
    /// oval with SUNNY.PCX of samplePalette(1) and WALL.3DO.
    DirectoryPath addOval()
    {
        mGame.addTrack("oval", n2TrackArchive(samplePalette(1)));
        return DirectoryPath(mGame.trackDirectory("oval"));
    }

    // The directories outlive the prototype, which is declared after them and so destroyed first.
    TempGame mGame;
    N2FileFactory mPrototype;
};

TEST_F(N2FileFactoryTest, recognitionLooksAtTheFirst3doMemberOnly)
{
    const Bytes other{0x33, 0x44, 0x4F, 0x33, 0, 0, 0, 0}; // 3DO3 in the wrong byte order
    const struct {
        const char* what;
        std::function<void(DatBuilder&)> members;
        bool recognised;
    } cases[] = {
        {"TRACK.TRK then WALL.3DO", [](DatBuilder& d) { d.add("TRACK.TRK", Bytes(8, 1)).add("WALL.3DO", tdoIdStub()); }, true},
        {"extension in any case", [](DatBuilder& d) { d.add("wall.3Do", tdoIdStub(4)); }, true},
        {"first 3DO member wrong, later one right",
         [&](DatBuilder& d) { d.add("WALL.3DO", other).add("LATER.3DO", tdoIdStub()); }, false},
        {"no 3DO member", [](DatBuilder& d) { d.add("SUNNY.PCX", Bytes(800, 0)).add("WALL.3DOX", tdoIdStub()).add("3DO", tdoIdStub()); }, false},
        {"empty archive", [](DatBuilder&) {}, false},
    };
    // Each case writes its archive over the one before, under the same track name, and asks the
    // same prototype. The answer therefore has to come from the archive as it is now and not from
    // an earlier call.
    for (const auto& c : cases) {
        DatBuilder archive;
        c.members(archive);
        mGame.addTrack("oval", archive);
        EXPECT_EQ(mPrototype.canHandleDirectory(DirectoryPath(mGame.trackDirectory("oval"))), c.recognised) << c.what;
    }
}

// A short first member is an error and not a plain no: the search does not go on to GOOD.3DO,
// whose id is valid, and the caller learns which member could not be read.
TEST_F(N2FileFactoryTest, first3doMemberShorterThanAnIdRaisesReadErrorNamingIt)
{
    DatBuilder archive;
    archive.add("WALL.3DO", Bytes{0x33, 0x4F, 0x44}).add("GOOD.3DO", tdoIdStub());
    mGame.addTrack("oval", archive);
    EXPECT_EQ(errorText([&] { mPrototype.canHandleDirectory(DirectoryPath(mGame.trackDirectory("oval"))); }),
              "Couldn't read file WALL.3DO");
}

TEST_F(N2FileFactoryTest, archivePathIsTheDirectoryNameWithDatInsideIt)
{
    const DirectoryPath oval = addOval();
    EXPECT_EQ(N2FileFactory::archivePath(oval), joinPath(oval.fullPath(), "oval.dat"));
}

TEST_F(N2FileFactoryTest, missingArchiveReachesTheCallerAsOpenErrorNotAsUnknownGame)
{
    const DirectoryPath empty(mGame.addTrackDirectory("empty"));
    // The archive is named after the directory, so for empty the missing file is empty.dat inside
    // it. The prototype's test, the constructor and the registry must all report this same text.
    const std::string expected = "Couldn't open file " + joinPath(empty.fullPath(), "empty.dat");
    EXPECT_EQ(errorText([&] { mPrototype.canHandleDirectory(empty); }), expected);
    EXPECT_EQ(errorText([&] { N2FileFactory factory(empty); }), expected);

    FileFactoryRegistry registry;
    // The registry is given the address of the prototype, which is a member of the fixture and so
    // outlives the local registry.
    registry.registerPrototype(&mPrototype);
    EXPECT_EQ(errorText([&] { registry.factoryForDirectory(empty); }), expected);
    // Nothing was cached: once the archive exists the directory is recognised.
    mGame.addTrack("empty", n2TrackArchive(samplePalette(4)));
    EXPECT_FALSE(registry.factoryForDirectory(empty).isEmpty());
}

// Unlike a missing archive, one that opens but has no 3DO member raises nothing in the prototype's
// test. The prototype answers false, and the error comes from the registry, which has no other
// prototype to ask.
TEST_F(N2FileFactoryTest, archiveWithout3doMembersLeavesTheGameUndetermined)
{
    DatBuilder archive;
    archive.add("SUNNY.PCX", pcxBytes(samplePalette(1)));
    mGame.addTrack("oval", archive);
    FileFactoryRegistry registry;
    registry.registerPrototype(&mPrototype);
    EXPECT_EQ(errorText([&] { registry.factoryForDirectory(DirectoryPath(mGame.trackDirectory("oval"))); }),
              "A programming assumption was invalid: Couldn't determine game for directory");
}

TEST_F(N2FileFactoryTest, theProgramsRegistryHoldsTheN2Prototype)
{
    // Without the prototype the registry would answer that it cannot tell the game.
    const DirectoryPath empty(mGame.addTrackDirectory("empty"));
    // An open error naming the archive can come only from a prototype that tried to open it, so
    // this text shows that the shared registry has one for N2 directories.
    EXPECT_EQ(errorText([&] { FileFactoryRegistry::instance().factoryForDirectory(empty); }),
              "Couldn't open file " + N2FileFactory::archivePath(empty));
}

TEST_F(N2FileFactoryTest, cloneServesItsDirectoryAndItsArchiveForReadingOnly)
{
    const DirectoryPath oval = addOval();
    // The archive's bytes are taken before the clone exists and compared at the end, so a write
    // that raised an error but still altered the file would be noticed.
    const Bytes before = readFileBytes(N2FileFactory::archivePath(oval));
    const Handle<FileFactory> factory = mPrototype.cloneForDirectory(oval);
    EXPECT_NE(dynamic_cast<N2FileFactory*>(factory.get()), nullptr);
    EXPECT_EQ(factory->directory().fullPath(), oval.fullPath());
    // Conversions write new files; nothing writes through what a factory serves.
    const Handle<SubFile> wall = factory->datFile()->findMember("wall.3do");
    const unsigned char byte = 0x99;
    wall->seek(5);
    // The member is asked for as wall.3do, but the error names it as the archive spells it,
    // WALL.3DO.
    EXPECT_EQ(errorText([&] { wall->write(1, &byte); }), "Couldn't write file WALL.3DO");
    EXPECT_EQ(readFileBytes(N2FileFactory::archivePath(oval)), before);
}

TEST_F(N2FileFactoryTest, eachCloneServesItsOwnDirectoryWhateverWasTestedBefore)
{
    mGame.addTrack("oval", n2TrackArchive(samplePalette(1)));
    mGame.addTrack("ring", n2TrackArchive(samplePalette(2)));
    const DirectoryPath oval(mGame.trackDirectory("oval"));
    const DirectoryPath ring(mGame.trackDirectory("ring"));
    // Each case lists the directories to test first, the one to clone for, and the palette number
    // that directory's archive holds. If the prototype kept state from its last test, the second
    // case would show it: ring is tested last, but the clone for oval must still serve palette 1.
    const struct {
        const char* what;
        std::vector<const DirectoryPath*> tested;
        const DirectoryPath* cloned;
        std::uint8_t palette;
    } cases[] = {
        {"tested, then cloned", {&oval}, &oval, 1},
        {"two tested in turn, the first cloned", {&oval, &ring}, &oval, 1},
        {"two tested in turn, the second cloned", {&oval, &ring}, &ring, 2},
        {"another directory tested", {&oval}, &ring, 2},
        {"nothing tested", {}, &ring, 2},
    };
    for (const auto& c : cases) {
        for (const DirectoryPath* tested : c.tested)
            EXPECT_TRUE(mPrototype.canHandleDirectory(*tested)) << c.what;
        const Handle<FileFactory> factory = mPrototype.cloneForDirectory(*c.cloned);
        EXPECT_EQ(factory->directory().fullPath(), c.cloned->fullPath()) << c.what;
        // Comparing the path alone would not be enough: a clone could report the right directory
        // and still read from the archive of another one. The palette shows whose archive is in
        // use.
        EXPECT_TRUE(samePalette(*factory->openPcx("sunny")->palette(), samplePalette(c.palette))) << c.what;
    }
}

TEST_F(N2FileFactoryTest, eachCloneHasAnArchiveOfItsOwn)
{
    const DirectoryPath oval = addOval();
    ASSERT_TRUE(mPrototype.canHandleDirectory(oval));
    const Handle<FileFactory> first = mPrototype.cloneForDirectory(oval);
    const Handle<FileFactory> second = mPrototype.cloneForDirectory(oval);
    // Handles compare by the object they hold, so unequal handles mean that the two clones do not
    // share one DatFile, even though both serve the same directory.
    EXPECT_FALSE(first->datFile() == second->datFile());
}

#ifndef _WIN32
TEST_F(N2FileFactoryTest, archiveThatCannotBeWrittenIsRecognisedAndServedAndRefusesWrites)
{
    // The test depends on the system enforcing file permissions, which it does not do for a
    // privileged user. If that cannot be arranged the test stops here instead of passing without
    // having checked anything.
    ASSERT_TRUE(unprivilegedWritesAreChecked());
    const DirectoryPath oval = addOval();
    const std::string path = N2FileFactory::archivePath(oval);
    namespace fs = std::filesystem;
    // Read permission stays for everybody, since the body below runs as another user who must
    // still be able to read the archive.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    giveToUnprivilegedUser(mGame.root());
    // The body reports through the text it returns, and the comparison is made outside it. The
    // text joins two findings: which palette was served and what the attempted write raised.
    const std::string outcome = runUnprivileged([&] {
        FileFactoryRegistry registry;
        registry.registerPrototype(&mPrototype);
        const Handle<FileFactory> factory = registry.factoryForDirectory(oval);
        std::string text = samePalette(*factory->openPcx("sunny")->palette(), samplePalette(1)) ? "served;" : "wrong;";
        const unsigned char byte = 0x99;
        const Handle<SubFile> wall = factory->datFile()->findMember("WALL.3DO");
        text += errorText([&] { wall->write(1, &byte); });
        return text;
    });
    EXPECT_EQ(outcome, "served;Couldn't write file WALL.3DO");
}
#endif

TEST_F(N2FileFactoryTest, archiveThatCannotOpenForWritingFailsTheTestAsAReadOnlyOpenDoes)
{
    // A directory in the archive's place: it cannot be opened for writing,
    // and a read-only open fails in its own way, which the test reports.
    const std::string directory = mGame.addTrackDirectory("oval");
    std::filesystem::create_directory(joinPath(directory, "oval.dat"));
    const DirectoryPath oval(directory);
    const std::string path = N2FileFactory::archivePath(oval);
    // The expected text is obtained by opening the same path read-only, so the test does not
    // depend on how the system words or reports the failure.
    const std::string readOnly = errorText([&] { DatFile archive(path, false); });
    // Without this check the comparisons below would also hold if nothing were raised in either
    // place.
    ASSERT_NE(readOnly, kNothingRaised);
    EXPECT_EQ(errorText([&] { mPrototype.canHandleDirectory(oval); }), readOnly);
    FileFactoryRegistry registry;
    registry.registerPrototype(&mPrototype);
    EXPECT_EQ(errorText([&] { registry.factoryForDirectory(oval); }), readOnly);
}

TEST_F(N2FileFactoryTest, prototypeHasNoArchive)
{
    EXPECT_TRUE(mPrototype.datFile().isEmpty());
    EXPECT_EQ(mPrototype.directory().fullPath(), DirectoryPath(".").fullPath());
    // The prototype's directory is the working directory, where a loose file could answer, hence a
    // name that is unlikely to exist there. With no loose file the search turns to the archive,
    // and the empty handle raises the error.
    EXPECT_THROW(mPrototype.openPcx("no-such-palette-here"), XNullHandle);
}

TEST_F(N2FileFactoryTest, openPcxTakesTheArchiveMemberAndCachesItByExactName)
{
    const DirectoryPath oval = addOval();
    N2FileFactory factory(oval);
    const Handle<PcxFile> sunny = factory.openPcx("sunny");
    EXPECT_TRUE(samePalette(*sunny->palette(), samplePalette(1)));
    // Equal handles mean that the second call gave back the object already opened. The cache is
    // keyed by the name as passed, before any matching of upper and lower case.
    EXPECT_TRUE(factory.openPcx("sunny") == sunny);
    // Another spelling is another key, though it reads the same member.
    const Handle<PcxFile> capitals = factory.openPcx("SUNNY");
    EXPECT_FALSE(capitals == sunny);
    EXPECT_TRUE(samePalette(*capitals->palette(), samplePalette(1)));
}

TEST_F(N2FileFactoryTest, looseFileWinsOverTheArchiveMember)
{
    const DirectoryPath oval = addOval();
    mGame.addLooseFile("oval", "sunny.pcx", pcxBytes(samplePalette(2)));
    N2FileFactory factory(oval);
    // Both places have a sunny palette, number 1 in the archive and number 2 beside it. Getting 2
    // shows that the loose file is preferred, so a track can be altered without touching its
    // archive.
    EXPECT_TRUE(samePalette(*factory.openPcx("sunny")->palette(), samplePalette(2)));
}

TEST_F(N2FileFactoryTest, looseFileInCapitalsIsFoundByItsLowerCaseName)
{
    const DirectoryPath oval = addOval();
    mGame.addLooseFile("oval", "SUNNY.PCX", pcxBytes(samplePalette(3)));
    N2FileFactory factory(oval);
    // Three possible results are kept apart here: palette 3 means the loose file was matched
    // regardless of case, palette 1 would mean that the search missed it and fell back to the
    // archive.
    EXPECT_TRUE(samePalette(*factory.openPcx("sunny")->palette(), samplePalette(3)));
}

#ifndef _WIN32
TEST_F(N2FileFactoryTest, looseFileSpelledAsAskedWinsOverOtherSpellings)
{
    const DirectoryPath oval = addOval();
    mGame.addLooseFile("oval", "SUNNY.PCX", pcxBytes(samplePalette(2)));
    mGame.addLooseFile("oval", "sunny.pcx", pcxBytes(samplePalette(3)));
    mGame.addLooseFile("oval", "Night.pcx", pcxBytes(samplePalette(4)));
    mGame.addLooseFile("oval", "night.PCX", pcxBytes(samplePalette(5)));
    N2FileFactory factory(oval);
    EXPECT_TRUE(samePalette(*factory.openPcx("sunny")->palette(), samplePalette(3)));
    // Neither as asked: the first in byte order.
    EXPECT_TRUE(samePalette(*factory.openPcx("NIGHT")->palette(), samplePalette(4)));
}
#endif

#ifndef _WIN32
// All three loose spellings exist on disk throughout, and each case passes a different list of
// names. A result that depended on the disk instead of the list would be the same in each case.
TEST_F(N2FileFactoryTest, aListedDirectorysPaletteIsTheLooseFileItsListingNamesAsTheSystemWouldFindIt)
{
    const DirectoryPath oval = addOval();
    mGame.addLooseFile("oval", "sunny.pcx", pcxBytes(samplePalette(2)));
    mGame.addLooseFile("oval", "Sunny.PCX", pcxBytes(samplePalette(3)));
    mGame.addLooseFile("oval", "SUNNY.PCX", pcxBytes(samplePalette(4)));
    N2FileFactory prototype;
    struct Case {
        std::vector<std::string> names;
        int palette;
    };
    // The listing decides: a file it does not name is not looked for.
    const Case cases[] = {
        {{"oval.dat"}, 1},
        {{"oval.dat", "Sunny.PCX", "sunny.pcx"}, 2},
        {{"Sunny.PCX", "SUNNY.PCX", "oval.dat"}, 4},
        {{"Sunny.PCX"}, 3},
        {{"sunny.pcx.orig", "sunny.pc"}, 1},
    };
    // In the third case SUNNY.PCX is listed after Sunny.PCX but is chosen, since U (0x55) sorts
    // before u (0x75): the order of the list does not matter. In the last case both names merely
    // resemble sunny.pcx, so the archive's palette 1 is used. The last two lists leave out
    // oval.dat, and the directory is recognised all the same.
    for (const Case& c : cases) {
        const Handle<FileFactory> factory = prototype.recogniseListedDirectory(oval, c.names);
        ASSERT_FALSE(factory.isEmpty());
        EXPECT_TRUE(samePalette(*factory->openPcx("sunny")->palette(), samplePalette(c.palette)))
            << testing::PrintToString(c.names);
    }
}
#endif

#ifndef _WIN32
TEST_F(N2FileFactoryTest, looseFileThatCannotBeWrittenStillOverridesTheArchiveMember)
{
    // The game reads the loose file whatever its permissions, so the factory does too.
    const DirectoryPath oval = addOval();
    const std::string loose = mGame.addLooseFile("oval", "sunny.pcx", pcxBytes(samplePalette(2)));
    namespace fs = std::filesystem;
    // Removes write permission for everybody, the owner included, and keeps read permission so
    // that the other user can still load the palette.
    fs::permissions(loose, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    giveToUnprivilegedUser(mGame.gameDirectory());
    ASSERT_TRUE(unprivilegedWritesAreChecked());
    EXPECT_EQ(runUnprivileged([&] {
        // Tries to open the file for reading and writing as the user the factory runs under. The
        // result goes into the returned text, so the test fails if the file turns out to be
        // writable and the case was never really set up.
        const bool writable = std::fstream(loose, std::ios::in | std::ios::out | std::ios::binary).is_open();
        N2FileFactory factory(oval);
        const bool fromLoose = samePalette(*factory.openPcx("sunny")->palette(), samplePalette(2));
        return std::string(writable ? "writable " : "read-only ") + (fromLoose ? "loose" : "member");
    }), "read-only loose");
}
#endif

TEST_F(N2FileFactoryTest, directoryPartOfANameIsDropped)
{
    const DirectoryPath oval = addOval();
    mGame.addLooseFile("oval", "sunny.pcx", pcxBytes(samplePalette(5)));
    // A sub directory with its own sunny.pcx must not be used.
    mGame.addLooseFile("oval", joinPath("sub", "sunny.pcx"), pcxBytes(samplePalette(6)));
    N2FileFactory factory(oval);
    // Both separators are tried on each platform: names may hold a backslash even where the
    // system's own separator is the slash. After the directory part is dropped, both names come
    // down to sunny and give palette 5, not the 6 from the sub directory.
    for (const char* name : {"sub\\sunny", "sub/sunny"})
        EXPECT_TRUE(samePalette(*factory.openPcx(name)->palette(), samplePalette(5))) << name;
}

TEST_F(N2FileFactoryTest, nameFoundNowhereIsSearchedAgainNextTime)
{
    const DirectoryPath oval = addOval();
    N2FileFactory factory(oval);
    EXPECT_EQ(errorText([&] { factory.openPcx("night"); }), "A programming assumption was invalid: N2 subfile not found");
    // The file is added after the factory was made and after a failed search. It is found because
    // the factory looks at the directory at the time of the call and does not remember that the
    // name was missing.
    mGame.addLooseFile("oval", "night.pcx", pcxBytes(samplePalette(8)));
    EXPECT_TRUE(samePalette(*factory.openPcx("night")->palette(), samplePalette(8)));
}

TEST_F(N2FileFactoryTest, readerErrorPropagatesAndCachesNothing)
{
    const DirectoryPath oval = addOval();
    // A hundred zero bytes are too few for a PCX file, so the reader fails while seeking. The
    // loose file has been chosen by then: its error goes to the caller, and no other source is
    // tried in its place.
    const std::string loose = mGame.addLooseFile("oval", "night.pcx", Bytes(100, 0));
    N2FileFactory factory(oval);
    EXPECT_EQ(errorText([&] { factory.openPcx("night"); }), "Couldn't seek in file night.pcx");
    // Overwrites the bad file. The next call reads the new bytes, which shows that no half-read
    // object was left in the cache.
    mGame.addLooseFile("oval", "night.pcx", pcxBytes(samplePalette(9)));
    EXPECT_TRUE(samePalette(*factory.openPcx("night")->palette(), samplePalette(9)));
}

TEST_F(N2FileFactoryTest, archiveSpelledInCapitalsIsRecognisedAndServed)
{
    // The third argument sets the file name of the archive. The directory name leads to oval.dat,
    // so both the recognition test and the constructor have to match the name without regard to
    // case.
    mGame.addTrack("oval", n2TrackArchive(samplePalette(7)), "OVAL.DAT");
    const DirectoryPath oval(mGame.trackDirectory("oval"));
    EXPECT_TRUE(mPrototype.canHandleDirectory(oval));
    N2FileFactory factory(oval);
    EXPECT_TRUE(samePalette(*factory.openPcx("sunny")->palette(), samplePalette(7)));
}

// Gives each number its own track name, for example t12 for 12.
std::string trackName(int i)
{
    std::string name = "t";
    name += std::to_string(i);
    return name;
}

TEST_F(N2FileFactoryTest, noOperationLeavesAFileOfTheTrackOpen)
{
    // The same operations on two tracks: the first pays for what the system
    // and the runtime set up once (the first exception, say), the second must
    // leave the count of open files as it found it.
    for (const char* track : {"warm", "oval"}) {
        SCOPED_TRACE(track);
        mGame.addTrack(track, n2TrackArchive(samplePalette(1)));
        mGame.addLooseFile(track, "night.pcx", pcxBytes(samplePalette(3)));
        mGame.addLooseFile(track, "short.pcx", Bytes(100, 0));
        const DirectoryPath directory(mGame.trackDirectory(track));
        // Counted after the track's files are written and before the registry exists, so that
        // anything added later comes from the operations under test.
        const std::size_t before = openFileCount();
        // Gives true for the warm track whatever the count, and for oval only while the count
        // equals the starting value.
        const auto unchanged = [&] { return track == std::string("warm") || openFileCount() == before; };
        FileFactoryRegistry registry;
        registry.registerPrototype(&mPrototype);
        const Handle<FileFactory> factory = registry.factoryForDirectory(directory);
        EXPECT_TRUE(unchanged()) << "recognised";
        // The handles stay alive to the end of the loop body. The counts that follow therefore
        // show that a live factory or palette holds no file open, not merely that files are closed
        // when the objects go.
        const Handle<PcxFile> sunny = factory->openPcx("sunny");
        const Handle<PcxFile> night = factory->openPcx("night");
        EXPECT_TRUE(unchanged()) << "served a member and a loose file";
        // short.pcx is found but too short to read, and nothing exists nowhere, so both a failed
        // read and a failed search are covered before the next count.
        EXPECT_NE(errorText([&] { factory->openPcx("short"); }), kNothingRaised);
        EXPECT_NE(errorText([&] { factory->openPcx("nothing"); }), kNothingRaised);
        EXPECT_TRUE(unchanged()) << "failed";
        // A write through them is refused, and leaves nothing open either.
        EXPECT_NE(errorText([&] { sunny->savePalette(); }), kNothingRaised);
        EXPECT_NE(errorText([&] { night->savePalette(); }), kNothingRaised);
        EXPECT_TRUE(unchanged()) << "refused a write";
        EXPECT_FALSE(mPrototype.recogniseDirectory(directory).isEmpty());
        EXPECT_TRUE(mPrototype.canHandleDirectory(directory));
        EXPECT_TRUE(unchanged()) << "tested";
        // The factory here is a temporary that is destroyed at the end of the statement, after the
        // palettes have been compared.
        EXPECT_TRUE(samePalette(*N2FileFactory(directory).openPcx("night")->palette(), samplePalette(3)));
    }
}

TEST_F(N2FileFactoryTest, changedOrVanishedArchiveFailsWhatNeedsItsBytesAndKeepsWhatWasRead)
{
    // In the first case an archive still exists and even has a NIGHT.PCX, but with palette 6 in
    // place of 2. Serving it would mix two versions of the archive, so an error is expected there
    // too.
    const struct {
        const char* what;
        std::function<void(TempGame&)> change;
        bool vanished;
    } cases[] = {
        {"rewritten with other members",
         [](TempGame& game) {
             DatBuilder other = n2TrackArchive(samplePalette(5));
             other.add("NIGHT.PCX", pcxBytes(samplePalette(6)));
             other.add("EXTRA.PCX", pcxBytes(samplePalette(7)));
             game.addTrack("oval", other);
         },
         false},
        {"removed", [](TempGame& game) { std::filesystem::remove(game.trackFile("oval", "oval.dat")); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DatBuilder archive = n2TrackArchive(samplePalette(1));
        archive.add("NIGHT.PCX", pcxBytes(samplePalette(2)));
        mGame.addTrack("oval", archive);
        const DirectoryPath oval(mGame.trackDirectory("oval"));
        const std::string path = N2FileFactory::archivePath(oval);
        FileFactoryRegistry registry;
        registry.registerPrototype(&mPrototype);
        const Handle<FileFactory> factory = registry.factoryForDirectory(oval);
        // sunny is opened before the change and night is not, so that afterwards one name can be
        // answered from the cache and the other needs the archive.
        const Handle<PcxFile> sunny = factory->openPcx("sunny");
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::seconds(10));
        c.change(mGame);

        const std::string expected = c.vanished ? "Couldn't open file " + path
                                                : "The file " + path + " has changed since it was read";
        // Reading night needs the archive's bytes again. A removed file gives the usual open
        // error, while one that was replaced is reported as changed, since positions taken from
        // the earlier archive would not fit it.
        EXPECT_EQ(errorText([&] { factory->openPcx("night"); }), expected);
        // What was read stays as it was read.
        EXPECT_TRUE(factory->openPcx("sunny") == sunny);
        EXPECT_TRUE(samePalette(*sunny->palette(), samplePalette(1)));
    }
}

TEST_F(N2FileFactoryTest, renamedTrackFolderIsServedUnderItsNewNameWhileTheOldFactoryLives)
{
    mGame.addTrack("oval", n2TrackArchive(samplePalette(1)));
    FileFactoryRegistry registry;
    registry.registerPrototype(&mPrototype);
    const DirectoryPath oval(mGame.trackDirectory("oval"));
    const Handle<FileFactory> old = registry.factoryForDirectory(oval);
    // Opened before the rename, so that the old factory has an object in its cache to be checked
    // later.
    const Handle<PcxFile> sunny = old->openPcx("sunny");

    // On Windows a folder holding an open file cannot be renamed.
    std::error_code error;
    std::filesystem::rename(mGame.trackDirectory("oval"), mGame.trackDirectory("ring"), error);
    ASSERT_FALSE(error) << error.message();
    // The archive has to be renamed as well, because its name follows from the directory: the
    // folder ring is expected to hold ring.dat.
    std::filesystem::rename(mGame.trackFile("ring", "oval.dat"), mGame.trackFile("ring", "ring.dat"), error);
    ASSERT_FALSE(error) << error.message();

    const Handle<FileFactory> renamed = registry.factoryForDirectory(DirectoryPath(mGame.trackDirectory("ring")));
    EXPECT_TRUE(samePalette(*renamed->openPcx("sunny")->palette(), samplePalette(1)));
    EXPECT_TRUE(samePalette(*sunny->palette(), samplePalette(1)));
    // SUNNY is a different key from the cached sunny, so the old factory has to go back to its
    // archive. It still uses the old path, which no longer exists, and the error names that path.
    EXPECT_EQ(errorText([&] { old->openPcx("SUNNY"); }), "Couldn't open file " + N2FileFactory::archivePath(oval));
}

#ifndef _WIN32
/// Runs body in a forked child whose open-file limit, soft and hard, is
/// limit, and returns the text body returned ("(raised) TEXT" for an error).
std::string runWithOpenFileLimit(rlim_t limit, const std::function<std::string()>& body)
{
    return textFromChild([&]() -> std::string {
        // Both limits are lowered, so the body cannot raise the soft limit again. An ordinary
        // process cannot raise a hard limit once it is lowered, which is why this is done in a
        // child and not in the test program itself.
        const rlimit lowered{limit, limit};
        // The failure is returned as text, so the caller's comparison fails and shows the reason.
        if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0)
            return "(cannot lower the limit)";
        return body();
    });
}

#endif

/// Natively in a child whose hard limit is 256 open files; under Wine the
/// test command runs the whole program under that limit, with fewer tracks:
/// Wine looks names up in a folder of 10,000 entries so slowly that making
/// and scanning them takes minutes. 2,500 are still more than the C
/// runtime's 2,048 streams and ten times the limit.
#ifdef _WIN32
constexpr int kManyTracks = 2500;
#else
constexpr int kManyTracks = 10000;
#endif

TEST_F(N2FileFactoryTest, manyTracksAreServedUnderAHardLimitOf256OpenFiles)
{
    const int kTracks = kManyTracks;
    // The cast keeps the low eight bits, so palette numbers repeat after 256 tracks: track 300
    // gets 300 - 256 = 44. Neighbouring tracks still differ, so serving the previous track's
    // palette would be noticed.
    for (int i = 0; i < kTracks; ++i)
        mGame.addTrack(trackName(i), n2TrackArchive(samplePalette(std::uint8_t(i))));
    // The scan returns its findings as text because it may run in a child process, where a failed
    // EXPECT would not reach the parent's results. The same lambda can then also be called
    // directly.
    const auto scan = [&] {
        const std::size_t before = openFileCount();
        FileFactoryRegistry registry;
        registry.registerPrototype(&mPrototype);
        // Keeps a handle to each palette until the scan ends. If a palette held its file open, the
        // limit would be reached long before the last track.
        std::vector<Handle<PcxFile>> palettes;
        int wrong = 0;
        for (int i = 0; i < kTracks; ++i) {
            const DirectoryPath track(mGame.trackDirectory(trackName(i)));
            palettes.push_back(registry.factoryForDirectory(track)->openPcx("sunny"));
            wrong += samePalette(*palettes.back()->palette(), samplePalette(std::uint8_t(i))) ? 0 : 1;
        }
        // A rescan: every factory and palette from the caches.
        for (int i = 0; i < kTracks; ++i)
            registry.factoryForDirectory(DirectoryPath(mGame.trackDirectory(trackName(i))))->openPcx("sunny");
        // Both counts are unsigned, so the subtraction is made only when the count has grown; a
        // smaller count is reported as 0 instead of a huge number.
        const std::size_t after = openFileCount();
        return std::to_string(palettes.size()) + " served, " + std::to_string(wrong) + " wrong, "
               + std::to_string(after > before ? after - before : 0) + " left open";
    };
#ifdef _WIN32
    const std::string outcome = scan();
#else
    const std::string outcome = runWithOpenFileLimit(256, scan);
#endif
    EXPECT_EQ(outcome, std::to_string(kManyTracks) + " served, 0 wrong, 0 left open");
}

#ifndef _WIN32
/// A FIFO under a track's name would block a read for ever: it is refused
/// at once, naming it, and the other tracks are served.
TEST_F(N2FileFactoryTest, fifoAsArchiveOrAsLooseFileIsRefusedNamingItAndOtherTracksAreServed)
{
    mGame.addTrack("atlanta", n2TrackArchive(samplePalette(1)));
    // This directory is made without an archive, so that the FIFO can take the name bristol.dat.
    const std::string bristol = mGame.addTrackDirectory("bristol");
    const std::string archive = joinPath(bristol, "bristol.dat");
    ASSERT_EQ(::mkfifo(archive.c_str(), 0600), 0);
    mGame.addTrack("charlotte", n2TrackArchive(samplePalette(3)).add("NIGHT.PCX", pcxBytes(samplePalette(5))));
    const std::string loose = mGame.trackFile("charlotte", "sunny.pcx");
    // The archive of charlotte has a readable SUNNY.PCX, but the FIFO beside it comes first as the
    // loose file. The name is refused and the archive's member is not used instead.
    ASSERT_EQ(::mkfifo(loose.c_str(), 0600), 0);
    mGame.addTrack("dover", n2TrackArchive(samplePalette(4)));

    FileFactoryRegistry registry;
    registry.registerPrototype(&mPrototype);
    std::vector<std::string> results;
    for (const char* track : {"atlanta", "bristol", "charlotte", "dover"}) {
        // The error of each track is caught and stored separately, so a refusal does not end the
        // loop, and the results can be compared in the order of the tracks.
        results.push_back(errorText([&] {
            const Handle<FileFactory> factory = registry.factoryForDirectory(DirectoryPath(mGame.trackDirectory(track)));
            factory->openPcx("sunny");
        }));
    }
    EXPECT_EQ(results, std::vector<std::string>({kNothingRaised, archive + " is a FIFO, not a regular file",
                                                 loose + " is a FIFO, not a regular file", kNothingRaised}));
    // The FIFO as the loose file refuses the name; the track's other files are still served.
    const Handle<FileFactory> charlotte = registry.factoryForDirectory(DirectoryPath(mGame.trackDirectory("charlotte")));
    // SUNNY is looked up as a name of its own and still leads to the FIFO named sunny.pcx, since
    // loose files are matched without regard to case. The error is also checked to be an XGeneral.
    EXPECT_EQ(errorText<XGeneral>([&] { charlotte->openPcx("SUNNY"); }), loose + " is a FIFO, not a regular file");
    EXPECT_TRUE(samePalette(*charlotte->openPcx("night")->palette(), samplePalette(5)));
}
#endif

} // namespace
