#include "app/TrackCatalogue.h"

#include "app/MemoryListBox.h"
#include "app/MemoryShell.h"
#include "platform/DirectoryEnumeration.h"
#include "platform/PathSeparator.h"
#include "tests/app/TrackPalettes.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/TempGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TrackCatalogueTest : public testing::Test {
protected:
    void scan(const ReferencePalette& reference = ReferencePalette::nascarRacing3())
    {
        scanTracks(mGame.gameDirectory(), mUnconverted, mOk, reference, mShell);
    }

    void addTrack(const std::string& name, const Palette& palette) { mGame.addTrack(name, n2TrackArchive(palette)); }

    TempGame mGame;
    MemoryListBox mUnconverted;
    MemoryListBox mOk;
    MemoryShell mShell;
};

TEST_F(TrackCatalogueTest, emptyDirectoryTextEmptiesBothListsAndShowsNothing)
{
    mUnconverted.addString("old");
    mOk.addString("older");
    addTrack("oval", convertedPalette(ReferencePalette::nascarRacing3()));
    scanTracks("", mUnconverted, mOk, ReferencePalette::nascarRacing3(), mShell);
    EXPECT_EQ(mUnconverted.count(), 0);
    EXPECT_EQ(mOk.count(), 0);
    EXPECT_THAT(mShell.messages(), IsEmpty());
}

TEST_F(TrackCatalogueTest, directoryWithoutTracksFolderListsNothingAndShowsNothing)
{
    mOk.addString("old");
    scanTracks(mGame.trackDirectory("nowhere"), mUnconverted, mOk, ReferencePalette::nascarRacing3(), mShell);
    EXPECT_EQ(mOk.count(), 0);
    EXPECT_THAT(mShell.messages(), IsEmpty());
}

TEST_F(TrackCatalogueTest, tracksAreSortedByConformanceAndPlainFilesNeverListed)
{
    const ReferencePalette& racing3 = ReferencePalette::nascarRacing3();
    // Differences at Own (8), Fixed (24, 60) and Reserved (0, 7) indices only.
    Palette otherRoles = convertedPalette(racing3);
    for (std::size_t i : {0, 7, 8, 24, 60})
        otherRoles.setColourAt(i, Colour(200, 100, 50));
    Palette off48 = convertedPalette(racing3);
    off48.setColourAt(48, Colour(0xEF, 0xEF, 0xF6));

    addTrack("talladega", otherRoles);
    addTrack("Bristol", off48);
    addTrack("atlanta", convertedPalette(racing3));
    addTrack("daytona", unconvertedPalette(racing3));
    writeFileBytes(joinPath(mGame.tracksDirectory(), "notes.txt"), Bytes{1, 2, 3});
    writeFileBytes(joinPath(mGame.tracksDirectory(), "plain.dat"), n2TrackArchive(convertedPalette(racing3)).bytes());
    scan();
    EXPECT_THAT(mOk.texts(), ElementsAre("atlanta", "talladega"));
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("Bristol", "daytona"));
    EXPECT_THAT(mShell.messages(), IsEmpty());
}

TEST_F(TrackCatalogueTest, eachGameIsJudgedByItsOwnReference)
{
    // Index 24 is Fixed in NASCAR Racing 3 and Required in NASCAR Legends.
    Palette palette = convertedPalette(ReferencePalette::nascarLegends());
    palette.setColourAt(24, Colour(9, 9, 9));
    addTrack("oval", palette);
    scan(ReferencePalette::nascarLegends());
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("oval"));
    EXPECT_THAT(mOk.texts(), IsEmpty());
}

TEST_F(TrackCatalogueTest, failingTrackIsShownAndEndsTheScanKeepingTheTracksBeforeIt)
{
    const std::vector<std::string> names = {"alpha", "bravo", "charlie", "delta", "echo"};
    for (const std::string& name : names) {
        if (name == "charlie") {
            DatBuilder noPalette;
            noPalette.add("WALL.3DO", tdoIdStub());
            mGame.addTrack(name, noPalette);
        } else {
            addTrack(name, convertedPalette(ReferencePalette::nascarRacing3()));
        }
    }
    scan();
    ASSERT_THAT(mShell.messages(), ElementsAre("A programming assumption was invalid: N2 subfile not found"));

    // The tracks the file system delivers before the failing one are listed, no others.
    std::vector<std::string> before;
    DirectoryEnumeration order(joinPath(mGame.tracksDirectory(), "*"));
    DirectoryEnumeration::Entry entry;
    while (order.next(entry) && entry.name != "charlie")
        if (entry.isDirectory && entry.name != "." && entry.name != "..")
            before.push_back(entry.name);
    std::sort(before.begin(), before.end());
    EXPECT_EQ(mOk.texts(), before);
    EXPECT_THAT(mUnconverted.texts(), IsEmpty());
}

TEST_F(TrackCatalogueTest, trackThatNoFactoryRecognisesShowsTheRegistryError)
{
    DatBuilder no3do;
    no3do.add("SUNNY.PCX", pcxBytes(convertedPalette(ReferencePalette::nascarRacing3())));
    mGame.addTrack("oval", no3do);
    scan();
    EXPECT_THAT(mShell.messages(), ElementsAre("A programming assumption was invalid: Couldn't determine game for directory"));
}

} // namespace
