// Corvane.exe as a person uses it: started with the games' App Paths keys in
// the registry, worked through its window by WindowDriver.

#include "tests/app/shell/WindowDriver.h"

#include "app/ReferencePalette.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/MipBytes.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/SampleGame.h"
#include "tests/fixtures/TempGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::string>;

constexpr int kNascar3Unconverted = 1001;
constexpr int kLegendsUnconverted = 1002;
constexpr int kNascar3Ok = 1003;
constexpr int kLegendsOk = 1004;
constexpr int kNascar3Convert = 1005;
constexpr int kLegendsConvert = 1006;
constexpr int kLegendsDirectory = 1007;
constexpr int kNascar3Directory = 1008;

constexpr int kAppAbout = 57664;
constexpr int kAppExit = 57665;
constexpr int kViewStatusBar = 59393;

const char* const kMainTitle = "Untitled - Corvane";
const char* const kNascar3Exe = "NASCAR Racing 3.exe";
const char* const kLegendsExe = "NASCAR Legends.exe";

std::string appPathsKey(const std::string& exe)
{
    return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + exe;
}

void deleteAppPath(const std::string& exe)
{
    for (REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY})
        RegDeleteKeyExA(HKEY_LOCAL_MACHINE, appPathsKey(exe).c_str(), view, 0);
}

/// What a game's installer leaves: the App Paths key with its "Path" value.
void setAppPath(const std::string& exe, const std::string& directory)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, appPathsKey(exe).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(directory.c_str()),
                   static_cast<DWORD>(directory.size() + 1));
    RegCloseKey(key);
}

std::string program()
{
    const char* path = std::getenv("CORVANE_PROGRAM");
    return path != nullptr ? path : "Corvane.exe";
}

/// A palette whose every entry is the game's reference colour: such a track
/// is already converted.
Palette referenceColours(const ReferencePalette& reference)
{
    Palette palette(ReferencePalette::kEntryCount);
    for (std::size_t i = 0; i < ReferencePalette::kEntryCount; ++i)
        palette.setColourAt(i, reference.colour(i));
    return palette;
}

/// A track archive with a texture to remap besides the palette and object.
DatBuilder trackWithTexture(const Palette& palette)
{
    DatBuilder archive = n2TrackArchive(palette);
    archive.add("ROAD.MIP", mipbytes::mip(3, {mipbytes::level(2, 2, 2, {1, 2, 3, 4})}));
    return archive;
}

std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The colours of SUNNY.PCX in a track archive built by n2TrackArchive.
Palette archivePalette(const std::string& archivePath, const DatBuilder& built)
{
    const std::vector<unsigned char> bytes = fileBytes(archivePath);
    const std::size_t end = built.dataOffset(0) + built.entry(0).data.size();
    Palette palette(256);
    for (std::size_t i = 0; i < 256; ++i) {
        const std::size_t at = end - 768 + 3 * i;
        palette.setColourAt(i, Colour(bytes.at(at), bytes.at(at + 1), bytes.at(at + 2), 255));
    }
    return palette;
}

/// Both games installed, each with tracks to convert and a converted one.
/// NASCAR Racing 3: Alpha, Beta and Wreck unconverted (Wreck's texture is
/// damaged), Oval converted. NASCAR Legends: Delta unconverted, Speedway
/// converted.
class CorvaneWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        deleteAppPath(kNascar3Exe);
        deleteAppPath(kLegendsExe);
        mAlpha = trackWithTexture(samplePalette(1));
        mAlphaPath = mNascar3.addTrack("Alpha", mAlpha);
        mNascar3.addTrack("Beta", n2TrackArchive(samplePalette(2)));
        DatBuilder wreck = n2TrackArchive(samplePalette(3));
        wreck.add("BAD.MIP", Bytes(64, 0x55));
        mWreckPath = mNascar3.addTrack("Wreck", wreck);
        mNascar3.addTrack("Oval", n2TrackArchive(referenceColours(ReferencePalette::nascarRacing3())));
        mLegends.addTrack("Delta", n2TrackArchive(samplePalette(4)));
        mLegends.addTrack("Speedway", n2TrackArchive(referenceColours(ReferencePalette::nascarLegends())));
    }

    void TearDown() override
    {
        mDriver.reset();
        deleteAppPath(kNascar3Exe);
        deleteAppPath(kLegendsExe);
    }

    void installBoth()
    {
        setAppPath(kNascar3Exe, mNascar3.gameDirectory());
        setAppPath(kLegendsExe, mLegends.gameDirectory());
    }

    WindowDriver& start()
    {
        mDriver = std::make_unique<WindowDriver>(program(), kMainTitle);
        return *mDriver;
    }

    void expectStartLists(const WindowDriver& driver) const
    {
        EXPECT_EQ(driver.items(kNascar3Unconverted), (Items{"Alpha", "Beta", "Wreck"}));
        EXPECT_EQ(driver.items(kNascar3Ok), (Items{"Oval"}));
        EXPECT_EQ(driver.items(kLegendsUnconverted), (Items{"Delta"}));
        EXPECT_EQ(driver.items(kLegendsOk), (Items{"Speedway"}));
    }

    TempGame mNascar3;
    TempGame mLegends;
    DatBuilder mAlpha;
    std::string mAlphaPath;
    std::string mWreckPath;
    std::unique_ptr<WindowDriver> mDriver;
};

TEST_F(CorvaneWindowTest, startUpShowsBothGamesDirectoriesAndTracks)
{
    installBoth();
    WindowDriver& driver = start();
    ASSERT_FALSE(driver.startupModal());
    EXPECT_EQ(driver.text(kNascar3Directory), mNascar3.gameDirectory());
    EXPECT_EQ(driver.text(kLegendsDirectory), mLegends.gameDirectory());
    expectStartLists(driver);
    EXPECT_TRUE(driver.modals().empty());
}

TEST_F(CorvaneWindowTest, startUpOnTheSampleGamesReportsEachGamesDamagedTrackBeforeTheWindowShows)
{
    TemporaryDirectory root;
    const std::string nascar3 = root.pathOf("nr3");
    const std::string legends = root.pathOf("legends");
    SampleGame(referenceColours(ReferencePalette::nascarRacing3())).write(nascar3);
    SampleGame(referenceColours(ReferencePalette::nascarLegends())).write(legends);
    setAppPath(kNascar3Exe, nascar3);
    setAppPath(kLegendsExe, legends);

    WindowDriver& driver = start();
    for (const char* game : {"NASCAR Racing 3", "NASCAR Legends"}) {
        ASSERT_TRUE(driver.startupModal()) << game;
        EXPECT_EQ(driver.startupModal()->title, "Corvane");
        EXPECT_EQ(driver.startupModal()->texts, Items{SampleGame::kDamagedError});
        EXPECT_EQ(driver.startupModal()->buttons, Items{"OK"});
        EXPECT_EQ(driver.mainWindow(), nullptr);
        driver.dismissStartupModal();
    }
    ASSERT_FALSE(driver.startupModal());
    ASSERT_NE(driver.mainWindow(), nullptr);

    // Which tracks come before the damaged one depends on the order the file
    // system lists them; those after it wait for the next scan.
    const Items unconverted = {SampleGame::kUnconverted, SampleGame::kSecondUnconverted};
    for (const auto& [list, allowed] : {std::pair{kNascar3Unconverted, unconverted},
                                        std::pair{kLegendsUnconverted, unconverted},
                                        std::pair{kNascar3Ok, Items{SampleGame::kConforming}},
                                        std::pair{kLegendsOk, Items{SampleGame::kConforming}}})
        for (const std::string& item : driver.items(list))
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), item), allowed.end()) << item << " in " << list;

    if (const char* shot = std::getenv("CORVANE_SCREENSHOT"))
        driver.saveScreenshot(shot);
}

TEST_F(CorvaneWindowTest, withoutRegistryKeysEverythingStartsEmptyAndSilent)
{
    WindowDriver& driver = start();
    ASSERT_FALSE(driver.startupModal());
    for (int edit : {kNascar3Directory, kLegendsDirectory})
        EXPECT_EQ(driver.text(edit), "");
    for (int list : {kNascar3Unconverted, kNascar3Ok, kLegendsUnconverted, kLegendsOk})
        EXPECT_EQ(driver.items(list), Items{});
    EXPECT_TRUE(driver.modals().empty());
}

TEST_F(CorvaneWindowTest, convertMovesTheSelectedTracksAndRewritesTheirArchives)
{
    installBoth();
    WindowDriver& driver = start();
    const std::vector<unsigned char> alphaBefore = fileBytes(mAlphaPath);
    const std::vector<unsigned char> wreckBefore = fileBytes(mWreckPath);
    ASSERT_TRUE(driver.select(kNascar3Unconverted, "Alpha"));
    ASSERT_TRUE(driver.select(kNascar3Unconverted, "Beta"));

    EXPECT_FALSE(driver.click(kNascar3Convert));

    EXPECT_EQ(driver.items(kNascar3Unconverted), (Items{"Wreck"}));
    EXPECT_EQ(driver.items(kNascar3Ok), (Items{"Alpha", "Beta", "Oval"}));
    EXPECT_EQ(driver.items(kLegendsUnconverted), (Items{"Delta"}));
    EXPECT_EQ(driver.items(kLegendsOk), (Items{"Speedway"}));

    const std::vector<unsigned char> alphaAfter = fileBytes(mAlphaPath);
    EXPECT_EQ(alphaAfter.size(), alphaBefore.size());
    EXPECT_NE(alphaAfter, alphaBefore);
    EXPECT_TRUE(conforms(archivePalette(mAlphaPath, mAlpha), ReferencePalette::nascarRacing3()));
    EXPECT_EQ(fileBytes(mWreckPath), wreckBefore);
}

TEST_F(CorvaneWindowTest, convertWithNothingSelectedSaysSoAndChangesNothing)
{
    installBoth();
    WindowDriver& driver = start();
    for (int button : {kNascar3Convert, kLegendsConvert}) {
        const auto box = driver.click(button);
        ASSERT_TRUE(box) << button;
        EXPECT_EQ(box->title, "Corvane");
        EXPECT_EQ(box->texts, Items{"No tracks are currently selected for conversion."});
        EXPECT_EQ(box->buttons, Items{"OK"});
        EXPECT_FALSE(driver.dismiss(*box));
    }
    expectStartLists(driver);
}

TEST_F(CorvaneWindowTest, aFailedConversionShowsTheErrorAndKeepsTheTrackSelected)
{
    installBoth();
    WindowDriver& driver = start();
    const std::vector<unsigned char> alphaBefore = fileBytes(mAlphaPath);
    ASSERT_TRUE(driver.select(kNascar3Unconverted, "Alpha"));
    ASSERT_TRUE(driver.select(kNascar3Unconverted, "Wreck"));

    const auto box = driver.click(kNascar3Convert);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Corvane");
    EXPECT_EQ(box->texts, Items{"A programming assumption was invalid: Mip not found"});
    EXPECT_FALSE(driver.dismiss(*box));

    EXPECT_EQ(driver.items(kNascar3Unconverted), (Items{"Beta", "Wreck"}));
    EXPECT_EQ(driver.selectedItems(kNascar3Unconverted), Items{"Wreck"});
    EXPECT_EQ(driver.items(kNascar3Ok), (Items{"Alpha", "Oval"}));
    EXPECT_NE(fileBytes(mAlphaPath), alphaBefore);

    // Pressing again retries the track, and fails the same way.
    const auto again = driver.click(kNascar3Convert);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->texts, Items{"A programming assumption was invalid: Mip not found"});
    driver.dismiss(*again);
}

/// One game's half of the form.
struct Half {
    const char* name;
    int directory;
    int unconverted;
    int ok;
    Items unconvertedItems;
    Items okItems;
    int otherUnconverted;
    Items otherUnconvertedItems;
};

const Half kHalves[] = {
    {"Nascar3", kNascar3Directory, kNascar3Unconverted, kNascar3Ok, {"Alpha", "Beta", "Wreck"}, {"Oval"},
     kLegendsUnconverted, {"Delta"}},
    {"Legends", kLegendsDirectory, kLegendsUnconverted, kLegendsOk, {"Delta"}, {"Speedway"}, kNascar3Unconverted,
     {"Alpha", "Beta", "Wreck"}},
};

TEST_F(CorvaneWindowTest, editingADirectoryRescansThatGameOnly)
{
    installBoth();
    for (const Half& half : kHalves) {
        SCOPED_TRACE(half.name);
        WindowDriver& driver = start();
        const std::string directory = driver.text(half.directory);
        // A selection in the other game's list survives only if that list is
        // never scanned again.
        ASSERT_TRUE(driver.select(half.otherUnconverted, half.otherUnconvertedItems.front()));

        EXPECT_FALSE(driver.setText(half.directory, ""));
        EXPECT_EQ(driver.items(half.unconverted), Items{});
        EXPECT_EQ(driver.items(half.ok), Items{});

        // Typed one character at a time: every prefix is a directory without
        // tracks (no message), until the last character brings them back.
        for (std::size_t i = 0; i < directory.size(); ++i) {
            ASSERT_FALSE(driver.type(half.directory, directory[i])) << "after " << directory.substr(0, i + 1);
            if (i + 1 < directory.size()) {
                ASSERT_EQ(driver.items(half.unconverted), Items{}) << directory.substr(0, i + 1);
            }
        }
        EXPECT_EQ(driver.text(half.directory), directory);
        EXPECT_EQ(driver.items(half.unconverted), half.unconvertedItems);
        EXPECT_EQ(driver.items(half.ok), half.okItems);

        EXPECT_EQ(driver.items(half.otherUnconverted), half.otherUnconvertedItems);
        EXPECT_EQ(driver.selectedItems(half.otherUnconverted), Items{half.otherUnconvertedItems.front()});
        mDriver.reset();
    }
}

TEST_F(CorvaneWindowTest, unconvertedListsSelectManyOkListsOne)
{
    installBoth();
    WindowDriver& driver = start();
    EXPECT_TRUE(driver.select(kNascar3Unconverted, "Alpha"));
    EXPECT_TRUE(driver.select(kNascar3Unconverted, "Wreck"));
    EXPECT_EQ(driver.selectedItems(kNascar3Unconverted), (Items{"Alpha", "Wreck"}));
    for (int list : {kNascar3Ok, kLegendsOk}) {
        EXPECT_EQ(driver.style(list) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL), 0) << list;
        EXPECT_NE(driver.style(list) & LBS_SORT, 0) << list;
    }
    EXPECT_NE(driver.style(kLegendsUnconverted) & LBS_MULTIPLESEL, 0);
}

TEST_F(CorvaneWindowTest, tabOrderFollowsTheForm)
{
    WindowDriver& driver = start();
    std::vector<int> order;
    for (HWND child = GetWindow(GetParent(driver.control(kNascar3Unconverted)), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) != 0)
            order.push_back(GetDlgCtrlID(child));
    EXPECT_EQ(order, (std::vector<int>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}));
}

TEST_F(CorvaneWindowTest, theTabKeyWalksTheControlsInFormOrder)
{
    WindowDriver& driver = start();
    driver.pressKey(VK_SHIFT);
    ASSERT_EQ(driver.focusWhenItIs(1001), 1001);
    for (int id : {1002, 1003, 1004, 1005, 1006, 1007, 1008, 1001}) {
        driver.pressKey(VK_TAB);
        EXPECT_EQ(driver.focusWhenItIs(id), id);
    }
}

TEST_F(CorvaneWindowTest, aboutBoxOpensFromTheHelpMenuAndClosesWithOk)
{
    WindowDriver& driver = start();
    const auto about = driver.command(kAppAbout);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->title, "About Corvane");
    ASSERT_FALSE(about->texts.empty());
    EXPECT_EQ(about->texts.front(), "Corvane Version 1.0");
    EXPECT_EQ(about->buttons, Items{"OK"});
    EXPECT_FALSE(driver.dismiss(*about));
    EXPECT_TRUE(driver.modals().empty());
}

TEST_F(CorvaneWindowTest, statusBarHidesAndComesBackWithItsFourPanes)
{
    WindowDriver& driver = start();
    ASSERT_TRUE(driver.statusBarVisible());
    ASSERT_EQ(driver.statusPanes().size(), 4u);
    EXPECT_EQ(driver.statusPanes().front(), "Ready");

    EXPECT_FALSE(driver.command(kViewStatusBar));
    EXPECT_FALSE(driver.statusBarVisible());
    EXPECT_FALSE(driver.command(kViewStatusBar));
    EXPECT_TRUE(driver.statusBarVisible());
    EXPECT_EQ(driver.statusPanes().size(), 4u);
}

TEST_F(CorvaneWindowTest, lockIndicatorsFollowTheLockKeys)
{
    WindowDriver& driver = start();
    const struct {
        WORD key;
        std::size_t pane;
        const char* text;
    } indicators[] = {{VK_CAPITAL, 1, "CAP"}, {VK_NUMLOCK, 2, "NUM"}, {VK_SCROLL, 3, "SCRL"}};
    for (const auto& indicator : indicators) {
        const bool lockedBefore = driver.statusPanes().at(indicator.pane) == indicator.text;
        const std::string locked = indicator.text;
        driver.pressKey(indicator.key);
        EXPECT_EQ(driver.statusPaneWhenItReads(indicator.pane, lockedBefore ? "" : locked), lockedBefore ? "" : locked);
        driver.pressKey(indicator.key);
        EXPECT_EQ(driver.statusPaneWhenItReads(indicator.pane, lockedBefore ? locked : ""), lockedBefore ? locked : "");
    }
}

TEST_F(CorvaneWindowTest, menuItemsShowTheirPromptsAndClosingTheMenuShowsReady)
{
    WindowDriver& driver = start();
    const struct {
        int item;
        const char* prompt;
    } cases[] = {
        {kAppExit, "Close Corvane"},
        {kViewStatusBar, "Show or hide the status bar"},
        {kAppAbout, "Show Corvane's version"},
        {-1, "Ready"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(driver.promptForMenuItem(c.item), c.prompt) << c.item;
}

TEST_F(CorvaneWindowTest, exitEndsTheProgram)
{
    WindowDriver& driver = start();
    EXPECT_FALSE(driver.command(kAppExit));
    EXPECT_FALSE(IsWindow(driver.mainWindow()));
}

} // namespace
