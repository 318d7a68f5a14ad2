#include "app/SelectionConversion.h"

#include "app/MemoryListBox.h"
#include "app/MemoryShell.h"
#include "tests/app/TrackPalettes.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/TempGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const ReferencePalette& racing3() { return ReferencePalette::nascarRacing3(); }

class SelectionConversionTest : public testing::Test {
protected:
    void addTrack(const std::string& name, const DatBuilder& archive)
    {
        mGame.addTrack(name, archive);
        mUnconverted.addString(name);
    }

    void press() { convertSelected(mGame.gameDirectory(), mUnconverted, mOk, racing3(), mShell); }

    TempGame mGame;
    MemoryListBox mUnconverted;
    MemoryListBox mOk;
    MemoryShell mShell;
};

TEST_F(SelectionConversionTest, statusBarShowsEachTrackAndHowFarThePressHasComeThenReady)
{
    for (const char* name : {"Bristol", "atlanta", "dover", "zeta"})
        addTrack(name, n2TrackArchive(unconvertedPalette(racing3())));
    for (const char* name : {"atlanta", "Bristol", "dover"})
        mUnconverted.select(name);
    // What the lists hold as each progress text shows, the window repainted.
    std::vector<std::string> listsAtProgress;
    mShell.onProgress([&](const std::string&) {
        listsAtProgress.push_back(std::to_string(mUnconverted.count()) + " " + std::to_string(mOk.count()));
    });
    press();
    EXPECT_THAT(mShell.statusTexts(), ElementsAre("Converting atlanta: 1 of 3", "Converting Bristol: 2 of 3",
                                                 "Converting dover: 3 of 3", MemoryShell::kReady));
    EXPECT_THAT(listsAtProgress, ElementsAre("4 0", "3 1", "2 2"));
    EXPECT_THAT(mOk.texts(), ElementsAre("atlanta", "Bristol", "dover"));
    EXPECT_THAT(mShell.messages(), IsEmpty());
}

TEST_F(SelectionConversionTest, aFailedTrackEndsThePressWithReadyBeforeItsError)
{
    addTrack("alpha", n2TrackArchive(unconvertedPalette(racing3())));
    DatBuilder noPalette;
    noPalette.add("WALL.3DO", tdoIdStub());
    addTrack("bravo", noPalette);
    addTrack("charlie", n2TrackArchive(unconvertedPalette(racing3())));
    for (const char* name : {"alpha", "bravo", "charlie"})
        mUnconverted.select(name);
    press();
    EXPECT_THAT(mShell.statusTexts(),
        ElementsAre("Converting alpha: 1 of 3", "Converting bravo: 2 of 3", MemoryShell::kReady));
    EXPECT_THAT(mShell.messages(), ElementsAre("A programming assumption was invalid: N2 subfile not found"));
    EXPECT_THAT(mUnconverted.selectedTexts(), ElementsAre("bravo", "charlie"));
    EXPECT_THAT(mOk.texts(), ElementsAre("alpha"));
    EXPECT_EQ(mShell.waitDepth(), 0);
}

TEST_F(SelectionConversionTest, nothingSelectedShowsNoProgress)
{
    addTrack("alpha", n2TrackArchive(unconvertedPalette(racing3())));
    press();
    EXPECT_THAT(mShell.messages(), ElementsAre("No tracks are currently selected for conversion."));
    EXPECT_THAT(mShell.statusTexts(), IsEmpty());
}

} // namespace
