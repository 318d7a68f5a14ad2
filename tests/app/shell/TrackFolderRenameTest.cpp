// While Corvane.exe shows a game, the player renames a listed track's folder
// (as Explorer does, by MoveFileW): nothing of the track is held open, so the
// rename succeeds, and the next scan lists the track under its new name.

#include "tests/app/shell/AppPathsRegistry.h"
#include "tests/app/shell/WindowDriver.h"

#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/TempGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

constexpr int kNascar3Unconverted = 1001;
constexpr int kNascar3Directory = 1008;

std::wstring wide(const std::string& text)
{
    std::wstring result(text.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, result.data(), int(result.size()));
    result.resize(length > 0 ? std::size_t(length - 1) : 0);
    return result;
}

TEST(TrackFolderRenameTest, aListedTracksFolderCanBeRenamedWhileShownAndTheNextScanShowsTheNewName)
{
    deleteAppPath(kNascar3Exe);
    deleteAppPath(kLegendsExe);
    TempGame game;
    game.addTrack("Alpha", n2TrackArchive(samplePalette(1)));
    game.addTrack("Beta", n2TrackArchive(samplePalette(2)));
    setAppPath(kNascar3Exe, game.gameDirectory());
    {
        WindowDriver driver(program(), kMainTitle);
        ASSERT_EQ(driver.items(kNascar3Unconverted), (Items{"Alpha", "Beta"}));

        // The folder, then its archive, which is named after it.
        ASSERT_TRUE(MoveFileW(wide(game.trackDirectory("Alpha")).c_str(), wide(game.trackDirectory("Gamma")).c_str()))
            << GetLastError();
        ASSERT_TRUE(MoveFileW(wide(game.trackFile("Gamma", "Alpha.dat")).c_str(),
                              wide(game.trackFile("Gamma", "Gamma.dat")).c_str()))
            << GetLastError();

        const std::string directory = driver.text(kNascar3Directory);
        driver.setText(kNascar3Directory, "");
        EXPECT_FALSE(driver.setText(kNascar3Directory, directory));
        EXPECT_EQ(driver.itemsWhenThey(kNascar3Unconverted, {"Beta", "Gamma"}), (Items{"Beta", "Gamma"}));
    }
    deleteAppPath(kNascar3Exe);
}

} // namespace
