#include "archive/N2FileFactory.h"

#include "archive/FileFactoryRegistry.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"
#include "foundation/XNullHandle.h"
#include "images/PcxFile.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/TempGame.h"
#include "tests/fixtures/Unprivileged.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <stdio.h>
#else
#include <sys/resource.h>
#endif

namespace {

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
    for (const auto& c : cases) {
        DatBuilder archive;
        c.members(archive);
        mGame.addTrack("oval", archive);
        EXPECT_EQ(mPrototype.canHandleDirectory(DirectoryPath(mGame.trackDirectory("oval"))), c.recognised) << c.what;
    }
}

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
    const std::string expected = "Couldn't open file " + joinPath(empty.fullPath(), "empty.dat");
    EXPECT_EQ(errorText([&] { mPrototype.canHandleDirectory(empty); }), expected);
    EXPECT_EQ(errorText([&] { N2FileFactory factory(empty); }), expected);

    FileFactoryRegistry registry;
    registry.registerPrototype(&mPrototype);
    EXPECT_EQ(errorText([&] { registry.factoryForDirectory(empty); }), expected);
    // Nothing was cached: once the archive exists the directory is recognised.
    mGame.addTrack("empty", n2TrackArchive(samplePalette(4)));
    EXPECT_FALSE(registry.factoryForDirectory(empty).isEmpty());
}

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
    EXPECT_EQ(errorText([&] { FileFactoryRegistry::instance().factoryForDirectory(empty); }),
              "Couldn't open file " + N2FileFactory::archivePath(empty));
}

TEST_F(N2FileFactoryTest, cloneServesItsDirectoryWithTheArchiveOpenForWriting)
{
    const DirectoryPath oval = addOval();
    const Handle<FileFactory> factory = mPrototype.cloneForDirectory(oval);
    EXPECT_NE(dynamic_cast<N2FileFactory*>(factory.get()), nullptr);
    EXPECT_EQ(factory->directory().fullPath(), oval.fullPath());
    const Handle<SubFile> wall = factory->datFile()->findMember("wall.3do");
    const unsigned char byte = 0x99;
    wall->seek(5);
    wall->write(1, &byte);
}

TEST_F(N2FileFactoryTest, eachCloneServesItsOwnDirectoryWhateverWasTestedBefore)
{
    mGame.addTrack("oval", n2TrackArchive(samplePalette(1)));
    mGame.addTrack("ring", n2TrackArchive(samplePalette(2)));
    const DirectoryPath oval(mGame.trackDirectory("oval"));
    const DirectoryPath ring(mGame.trackDirectory("ring"));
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
        EXPECT_TRUE(samePalette(*factory->openPcx("sunny")->palette(), samplePalette(c.palette))) << c.what;
    }
}

TEST_F(N2FileFactoryTest, recognisedArchiveServesOneCloneOpenForWriting)
{
    const DirectoryPath oval = addOval();
    ASSERT_TRUE(mPrototype.canHandleDirectory(oval));
    const Handle<FileFactory> first = mPrototype.cloneForDirectory(oval);
    const Handle<FileFactory> second = mPrototype.cloneForDirectory(oval);
    EXPECT_FALSE(first->datFile() == second->datFile());

    // Written through the first clone, seen by an archive opened afterwards.
    const unsigned char byte = 0x99;
    const Handle<SubFile> wall = first->datFile()->findMember("WALL.3DO");
    wall->seek(5);
    wall->write(1, &byte);
    const DatFile again(N2FileFactory::archivePath(oval), false);
    unsigned char read = 0;
    const Handle<SubFile> written = again.findMember("WALL.3DO");
    written->seek(5);
    written->read(1, &read);
    EXPECT_EQ(read, byte);
}

TEST_F(N2FileFactoryTest, archiveThatOpensForReadingOnlyIsRecognisedButNotServed)
{
    const DirectoryPath oval = addOval();
    const std::string path = N2FileFactory::archivePath(oval);
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const bool writable = std::fstream(path, std::ios::in | std::ios::out | std::ios::binary).is_open();
    if (!writable) {
        EXPECT_TRUE(mPrototype.canHandleDirectory(oval));
        EXPECT_EQ(errorText([&] { mPrototype.cloneForDirectory(oval); }), "Couldn't open file " + path);
        FileFactoryRegistry registry;
        registry.registerPrototype(&mPrototype);
        EXPECT_EQ(errorText([&] { registry.factoryForDirectory(oval); }), "Couldn't open file " + path);
    }
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    if (writable)
        GTEST_SKIP() << "this process may write read-only files";
}

TEST_F(N2FileFactoryTest, aFactoryForReadingServesTheTrackAndSavesNothing)
{
    const DirectoryPath oval = addOval();
    const std::string path = N2FileFactory::archivePath(oval);
    const Bytes before = readFileBytes(path);
    const Handle<FileFactory> factory = N2FileFactory::openForReading(oval);
    const Handle<PcxFile> sunny = factory->openPcx("sunny");
    EXPECT_TRUE(samePalette(*sunny->paletteHandle(), samplePalette(1)));
    sunny->paletteHandle()->setColourAt(0, Colour(1, 2, 3));
    EXPECT_EQ(errorText([&] { sunny->savePalette(); }), "Couldn't write file SUNNY.PCX");
    EXPECT_EQ(readFileBytes(path), before);

    TempGame empty;
    const DirectoryPath none(empty.addTrackDirectory("none"));
    EXPECT_EQ(errorText([&] { N2FileFactory::openForReading(none); }),
              "Couldn't open file " + N2FileFactory::archivePath(none));
}

TEST_F(N2FileFactoryTest, archiveThatCannotOpenForWritingFailsTheTestAsAReadOnlyOpenDoes)
{
    // A directory in the archive's place: it cannot be opened for writing,
    // and a read-only open fails in its own way, which the test reports.
    const std::string directory = mGame.addTrackDirectory("oval");
    std::filesystem::create_directory(joinPath(directory, "oval.dat"));
    const DirectoryPath oval(directory);
    const std::string path = N2FileFactory::archivePath(oval);
    const std::string readOnly = errorText([&] { DatFile archive(path, false); });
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
    EXPECT_THROW(mPrototype.openPcx("no-such-palette-here"), XNullHandle);
}

TEST_F(N2FileFactoryTest, openPcxTakesTheArchiveMemberAndCachesItByExactName)
{
    const DirectoryPath oval = addOval();
    N2FileFactory factory(oval);
    const Handle<PcxFile> sunny = factory.openPcx("sunny");
    EXPECT_TRUE(samePalette(*sunny->palette(), samplePalette(1)));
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
    EXPECT_TRUE(samePalette(*factory.openPcx("sunny")->palette(), samplePalette(2)));
}

TEST_F(N2FileFactoryTest, looseFileInCapitalsIsFoundByItsLowerCaseName)
{
    const DirectoryPath oval = addOval();
    mGame.addLooseFile("oval", "SUNNY.PCX", pcxBytes(samplePalette(3)));
    N2FileFactory factory(oval);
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
TEST_F(N2FileFactoryTest, looseFileThatCannotBeWrittenStillOverridesTheArchiveMember)
{
    // The game reads the loose file whatever its permissions, so the factory does too.
    const DirectoryPath oval = addOval();
    const std::string loose = mGame.addLooseFile("oval", "sunny.pcx", pcxBytes(samplePalette(2)));
    namespace fs = std::filesystem;
    fs::permissions(loose, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    giveToUnprivilegedUser(mGame.gameDirectory());
    ASSERT_TRUE(unprivilegedWritesAreChecked());
    EXPECT_EQ(runUnprivileged([&] {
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
    for (const char* name : {"sub\\sunny", "sub/sunny"})
        EXPECT_TRUE(samePalette(*factory.openPcx(name)->palette(), samplePalette(5))) << name;
}

TEST_F(N2FileFactoryTest, nameFoundNowhereIsSearchedAgainNextTime)
{
    const DirectoryPath oval = addOval();
    N2FileFactory factory(oval);
    EXPECT_EQ(errorText([&] { factory.openPcx("night"); }), "A programming assumption was invalid: N2 subfile not found");
    mGame.addLooseFile("oval", "night.pcx", pcxBytes(samplePalette(8)));
    EXPECT_TRUE(samePalette(*factory.openPcx("night")->palette(), samplePalette(8)));
}

TEST_F(N2FileFactoryTest, readerErrorPropagatesAndCachesNothing)
{
    const DirectoryPath oval = addOval();
    const std::string loose = mGame.addLooseFile("oval", "night.pcx", Bytes(100, 0));
    N2FileFactory factory(oval);
    EXPECT_EQ(errorText([&] { factory.openPcx("night"); }), "Couldn't seek in file night.pcx");
    mGame.addLooseFile("oval", "night.pcx", pcxBytes(samplePalette(9)));
    EXPECT_TRUE(samePalette(*factory.openPcx("night")->palette(), samplePalette(9)));
}

TEST_F(N2FileFactoryTest, archiveSpelledInCapitalsIsRecognisedAndServed)
{
    mGame.addTrack("oval", n2TrackArchive(samplePalette(7)), "OVAL.DAT");
    const DirectoryPath oval(mGame.trackDirectory("oval"));
    EXPECT_TRUE(mPrototype.canHandleDirectory(oval));
    N2FileFactory factory(oval);
    EXPECT_TRUE(samePalette(*factory.openPcx("sunny")->palette(), samplePalette(7)));
}

/// Puts the process back to the systems' default open-file limits, which the
/// registry is expected to raise.
class DefaultOpenFileLimit {
public:
    DefaultOpenFileLimit()
    {
#ifdef _WIN32
        mSaved = _getmaxstdio();
        _setmaxstdio(512);
#else
        getrlimit(RLIMIT_NOFILE, &mSaved);
        rlimit lowered = mSaved;
        if (lowered.rlim_max >= 1024) {
            lowered.rlim_cur = 1024;
            setrlimit(RLIMIT_NOFILE, &lowered);
        }
#endif
    }
    ~DefaultOpenFileLimit()
    {
#ifdef _WIN32
        _setmaxstdio(mSaved);
#else
        setrlimit(RLIMIT_NOFILE, &mSaved);
#endif
    }

private:
#ifdef _WIN32
    int mSaved;
#else
    rlimit mSaved;
#endif
};

std::string trackName(int i)
{
    std::string name = "t";
    name += std::to_string(i);
    return name;
}

TEST_F(N2FileFactoryTest, twoThousandTracksStayOpenTogether)
{
    constexpr int kTracks = 2000;
    for (int i = 0; i < kTracks; ++i)
        mGame.addTrack(trackName(i), n2TrackArchive(samplePalette(std::uint8_t(i))));

    const DefaultOpenFileLimit defaults;
    FileFactoryRegistry registry;
    registry.registerPrototype(&mPrototype);
    std::vector<Handle<PcxFile>> palettes;
    for (int i = 0; i < kTracks; ++i) {
        const DirectoryPath track(mGame.trackDirectory(trackName(i)));
        palettes.push_back(registry.factoryForDirectory(track)->openPcx("sunny"));
    }
    for (int i = 0; i < kTracks; i += 199)
        EXPECT_TRUE(samePalette(*palettes[std::size_t(i)]->palette(), samplePalette(std::uint8_t(i)))) << i;
    // Still room for the conversion's second opening of an archive.
    const DatFile again(N2FileFactory::archivePath(DirectoryPath(mGame.trackDirectory(trackName(0)))), true);
    EXPECT_EQ(again.memberCount(), 2u);
}

} // namespace
