// Corvane.exe as a person uses it: started with the games' App Paths keys in
// the registry, worked through its window by WindowDriver.

#include "tests/app/shell/AppPathsRegistry.h"
#include "tests/app/shell/WindowDriver.h"

#include "app/remap/ReferencePalette.h"
#include "platform/PathSeparator.h"
#include "platform/SystemPath.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/MipBytes.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/ReferenceColours.h"
#include "tests/fixtures/SampleGame.h"
#include "tests/fixtures/TempGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// Ids of the form's controls, which must match the program's dialog template. They rise in tab
// order, and the tab tests below spell them as plain numbers. Mind the last two: Legends'
// directory box is 1007 and NASCAR Racing 3's is 1008, the reverse of the other pairs.
constexpr int kNascar3Unconverted = 1001;
constexpr int kLegendsUnconverted = 1002;
constexpr int kNascar3Ok = 1003;
constexpr int kLegendsOk = 1004;
constexpr int kNascar3Convert = 1005;
constexpr int kLegendsConvert = 1006;
constexpr int kLegendsDirectory = 1007;
constexpr int kNascar3Directory = 1008;

// Menu command ids, sent through WindowDriver::command and also used to ask for a menu item's
// prompt. They must match the program's menu.
constexpr int kAppAbout = 57664;
constexpr int kAppExit = 57665;
constexpr int kViewStatusBar = 59393;
constexpr int kViewUnreadableTracks = 32900;
constexpr int kViewRefresh = 32901;

/// The status bar's panes: messages, tracks that could not be read, then the
/// lock keys.
constexpr std::size_t kUnreadablePane = 1;

/// How long the program waits after the last key in a Directory box before
/// it scans, while a test runs: long enough that the driver's typing never
/// pauses that long, short enough not to slow the tests.
constexpr const char* kTestTypingPauseMs = "1500";

/// Sets the program's typing pause for the programs started while it lives.
class TypingPause {
public:
    // This changes the test process's own environment, which a program inherits when it is
    // started. One already running keeps the value it got, so the object has to be made before
    // start().
    explicit TypingPause(const char* milliseconds) { _putenv_s("CORVANE_TYPING_PAUSE_MS", milliseconds); }
    // With the Microsoft runtime an empty value removes the variable, so later programs use their
    // own pause again. A value set before this object was made is not brought back, so two of
    // these must not be nested.
    ~TypingPause() { _putenv_s("CORVANE_TYPING_PAUSE_MS", ""); }
    // A copy's destructor would remove the variable while the first object still counts on it.
    TypingPause(const TypingPause&) = delete;
    TypingPause& operator=(const TypingPause&) = delete;
};

/// Many tracks: a game of kManyTracks tracks named T0000, T0001, ... in
/// the NASCAR Legends half.
constexpr int kManyTracks = 2000;

// Four digits with leading zeros make the sorted order of the names the order of their numbers:
// T0009 comes before T0010. The test that converts 40 tracks relies on it when it compares the
// sorted lists with the names in the order they were made.
std::string manyTrackName(int i)
{
    char name[8];
    std::snprintf(name, sizeof(name), "T%04d", i);
    return name;
}

/// A track archive with a texture to remap besides the palette and object.
DatBuilder trackWithTexture(const Palette& palette)
{
    // The texture has to come after what n2TrackArchive puts in, because archivePalette takes
    // entry 0 for the picture that holds the palette.
    DatBuilder archive = n2TrackArchive(palette);
    archive.add("ROAD.MIP", mipbytes::mip(3, {mipbytes::level(2, 2, 2, {1, 2, 3, 4})}));
    return archive;
}

// Binary mode keeps line ends and byte 0x1A as they are on Windows. A file that cannot be opened
// gives an empty vector rather than an error.
std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The colours of SUNNY.PCX in a track archive built by n2TrackArchive.
Palette archivePalette(const std::string& archivePath, const DatBuilder& built)
{
    // The bytes come from the file on disk, but the picture's place comes from the archive as it
    // was built. This holds because a conversion rewrites colours and pixels without changing the
    // sizes or offsets in the archive.
    const std::vector<unsigned char> bytes = fileBytes(archivePath);
    const std::size_t end = built.dataOffset(0) + built.entry(0).data.size();
    Palette palette(256);
    for (std::size_t i = 0; i < 256; ++i) {
        // A PCX picture of 256 colours ends with its palette, 768 bytes of red, green and blue
        // triples. Colour 0 is therefore at end - 768 and colour 255 at end - 3. The at() calls
        // below throw on a file that is too short, which fails the test instead of reading past
        // the end.
        const std::size_t at = end - 768 + 3 * i;
        palette.setColourAt(i, Colour(bytes.at(at), bytes.at(at + 1), bytes.at(at + 2), 255));
    }
    return palette;
}

/// Runs corvane-cli.exe (CORVANE_CLI, the build's path of it, which Wine
/// reaches through drive Z: when it is a Unix path) with the arguments, and
/// returns its exit status once it ends.
DWORD runCommandLine(const std::string& arguments)
{
    const char* built = std::getenv("CORVANE_CLI");
    std::string path = built != nullptr ? built : "corvane-cli.exe";
    // For example /build/corvane-cli.exe becomes Z:\build\corvane-cli.exe. A path that does not
    // start with a slash is used as it stands.
    if (!path.empty() && path.front() == '/') {
        std::replace(path.begin(), path.end(), '/', '\\');
        path = "Z:" + path;
    }
    // The program's path is repeated as the first argument, in quotes so that a space in it does
    // not split it. CreateProcessA takes this text as a writable buffer, hence the named string
    // and data() below.
    std::string commandLine = "\"" + path + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CREATE_NO_WINDOW keeps a console window from opening beside the window under test.
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "Couldn't start " << path;
        return DWORD(-1);
    }
    // This value stays if the program has not ended after 60 seconds, so a caller that expects
    // status 0 fails. The program is then left running.
    DWORD status = DWORD(-1);
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    // Both handles belong to the caller of CreateProcessA, and closing them does not end the
    // program.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

/// Both games installed, each with tracks to convert and a converted one.
/// NASCAR Racing 3: Alpha, Beta and Wreck unconverted (Wreck's texture is
/// damaged), Oval converted. NASCAR Legends: Delta unconverted, Speedway
/// converted.
class CorvaneWindowTest : public ::testing::Test {
protected:
    // The keys are removed first because a run that was broken off may have left them behind. The
    // games are written to disk but not registered, so a test can still add tracks before it calls
    // installBoth(). Wreck's bad texture does not matter to a scan, which lists the track as
    // unconverted; it shows up when the track is converted. Oval and Speedway carry their own
    // game's reference colours, which is what puts them in the OK lists.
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

    // The driver goes first, while the keys and the game folders still exist. The folders belong
    // to members of the fixture, which outlive this call.
    void TearDown() override
    {
        mDriver.reset();
        deleteAppPath(kNascar3Exe);
        deleteAppPath(kLegendsExe);
    }

    // Call this before start(): the program takes the directories from these keys when it starts.
    // A test that leaves it out gets a program with empty boxes.
    void installBoth()
    {
        setAppPath(kNascar3Exe, mNascar3.gameDirectory());
        setAppPath(kLegendsExe, mLegends.gameDirectory());
    }

    // The new driver is constructed before the assignment destroys an old one. A test that starts
    // the program twice has to reset mDriver in between, or two windows with the same title would
    // be open at once.
    WindowDriver& start()
    {
        mDriver = std::make_unique<WindowDriver>(program(), kMainTitle);
        return *mDriver;
    }

    // Holds for the tracks SetUp made, so it does not fit a test that adds tracks or converts
    // some. The lists are compared in order, which also checks their sorting.
    void expectStartLists(const WindowDriver& driver) const
    {
        EXPECT_EQ(driver.items(kNascar3Unconverted), (Items{"Alpha", "Beta", "Wreck"}));
        EXPECT_EQ(driver.items(kNascar3Ok), (Items{"Oval"}));
        EXPECT_EQ(driver.items(kLegendsUnconverted), (Items{"Delta"}));
        EXPECT_EQ(driver.items(kLegendsOk), (Items{"Speedway"}));
    }

    TempGame mNascar3;
    TempGame mLegends;
    // Kept after it is written because archivePalette needs the layout of the archive to find the
    // palette in the file.
    DatBuilder mAlpha;
    std::string mAlphaPath;
    std::string mWreckPath;
    // Declared last so that it is destroyed before the games, should TearDown not have reset it.
    std::unique_ptr<WindowDriver> mDriver;
};

// Wreck's damaged texture opens no box here, since the scan does not fail on it. The box list is
// read again at the end, so that one opening late is seen too.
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

// The keys point at two sample games written here, and the fixture's own games stay unregistered.
// Each sample game holds one track that cannot be read, so one box has to name two errors, one for
// each game.
TEST_F(CorvaneWindowTest, startUpOnTheSampleGamesListsEveryTrackAndNamesEachGamesDamagedOneInOneBoxOverTheShownWindow)
{
    TemporaryDirectory root;
    const std::string nascar3 = root.pathOf("nr3");
    const std::string legends = root.pathOf("legends");
    SampleGame(referenceColours(ReferencePalette::nascarRacing3())).write(nascar3);
    SampleGame(referenceColours(ReferencePalette::nascarLegends())).write(legends);
    setAppPath(kNascar3Exe, nascar3);
    setAppPath(kLegendsExe, legends);

    WindowDriver& driver = start();
    const auto box = driver.startupBox();
    ASSERT_TRUE(box);
    // Over the main window, which shows its lists already.
    ASSERT_NE(driver.mainWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(driver.mainWindow()));
    // The owner, not the parent, is what ties a box to the window it covers: Windows keeps an
    // owned window above its owner.
    EXPECT_EQ(GetWindow(box->window, GW_OWNER), driver.mainWindow());
    const Items unconverted = {SampleGame::kUnconverted, SampleGame::kSecondUnconverted};
    for (int list : {kNascar3Unconverted, kLegendsUnconverted})
        EXPECT_EQ(driver.items(list), unconverted) << list;
    for (int list : {kNascar3Ok, kLegendsOk})
        EXPECT_EQ(driver.items(list), Items{SampleGame::kConforming}) << list;

    const std::string damaged = std::string(SampleGame::kDamaged) + ": " + SampleGame::kDamagedError;
    // One string, not two: the games' messages share a single text with a blank line between them.
    const Items both = {"NASCAR Racing 3: 1 track could not be read:\n" + damaged +
                        "\n\nNASCAR Legends: 1 track could not be read:\n" + damaged};
    EXPECT_EQ(box->title, "Corvane");
    EXPECT_EQ(box->texts, both);
    EXPECT_EQ(box->buttons, Items{"OK"});
    EXPECT_FALSE(driver.dismiss(*box));
    // A second box, such as one for the other game, would have opened within this half second.
    EXPECT_FALSE(driver.modalWhenItOpens(std::chrono::milliseconds(500)));
    EXPECT_EQ(driver.statusPanes().at(kUnreadablePane), "2 unreadable tracks");

    // The View menu shows it again, as often as asked.
    for (int i = 0; i < 2; ++i) {
        // By now the errors have been shown, and the box still lists them. Asking by the menu
        // gives the full list, while a scan shows new errors alone.
        const auto again = driver.command(kViewUnreadableTracks);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->texts, both);
        EXPECT_FALSE(driver.dismiss(*again));
    }

    if (const char* shot = std::getenv("CORVANE_SCREENSHOT"))
        driver.saveScreenshot(shot);
}

// Two kinds of trouble are kept apart here. Cracked cannot be read, so it is named in the startup
// box and appears in no list. Locked can be read but not written, so it is listed as usual and
// fails when it is converted.
TEST_F(CorvaneWindowTest, aDamagedAndAReadOnlyTrackHideNoOtherAndTheDamagedOneIsNamedOnce)
{
    // An archive with nothing but this object file in it. Reading the track fails with the "N2
    // subfile not found" error expected below.
    mNascar3.addTrack("Cracked", DatBuilder().add("WALL.3DO", tdoIdStub()));
    const std::string locked = mNascar3.addTrack("Locked", n2TrackArchive(samplePalette(5)));
    ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    // Root may write a read-only file under Wine; no one may write a file
    // another program holds open without sharing its writes, as a running
    // game may.
    const HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without this handle the conversion could succeed under Wine, and the check of the error near
    // the end would mean nothing. It stays open until that check is done.
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    installBoth();

    WindowDriver& driver = start();
    const auto startupBox = driver.startupBox();
    ASSERT_TRUE(startupBox);
    EXPECT_EQ(startupBox->texts, Items{"NASCAR Racing 3: 1 track could not be read:\n"
                                       "Cracked: A programming assumption was invalid: N2 subfile not found"});
    EXPECT_FALSE(driver.dismiss(*startupBox));
    EXPECT_EQ(driver.items(kNascar3Unconverted), (Items{"Alpha", "Beta", "Locked", "Wreck"}));
    EXPECT_EQ(driver.items(kNascar3Ok), (Items{"Oval"}));

    // Away from the directory and back: the same error is not shown again.
    // The lists let go of the old folder at once.
    EXPECT_FALSE(driver.type(kNascar3Directory, 'x'));
    // Read right after the key, so this checks that the lists are emptied by the edit itself and
    // not by the scan that follows it.
    EXPECT_EQ(driver.items(kNascar3Unconverted), Items{});
    // The scan of that folder (which has no tracks) once typing stops.
    Sleep(1000);
    EXPECT_EQ(driver.items(kNascar3Unconverted), Items{});
    // Backspace brings the old path back, and with it a second scan of the folder that holds
    // Cracked.
    EXPECT_FALSE(driver.type(kNascar3Directory, '\b'));
    EXPECT_EQ(driver.itemsWhenThey(kNascar3Unconverted, {"Alpha", "Beta", "Locked", "Wreck"}),
              (Items{"Alpha", "Beta", "Locked", "Wreck"}));
    EXPECT_FALSE(driver.modalWhenItOpens(std::chrono::milliseconds(500)));

    // Its conversion says why it cannot be done.
    ASSERT_TRUE(driver.select(kNascar3Unconverted, "Locked"));
    const auto box = driver.click(kNascar3Convert);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->texts, Items{"Locked: Couldn't write file Locked.dat: Access denied"});
    EXPECT_FALSE(driver.dismiss(*box));
    // A track that could not be converted stays selected, so pressing the button again retries it.
    EXPECT_EQ(driver.selectedItems(kNascar3Unconverted), Items{"Locked"});
    // Windows does not delete a file that is marked read-only, or one held open without delete
    // sharing. The handle and the attribute are both undone so that the game folder can be
    // removed.
    CloseHandle(holder);
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// SetUp has removed the keys and installBoth() is not called, so the program finds neither game. A
// missing game is no error: no box may open for it.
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

// Two of three unconverted tracks are selected. The test checks that those two change lists, that
// the other game's lists stay as they were, and that the file of the track left out keeps its
// bytes.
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
    // A conversion replaces bytes in place. archivePalette depends on the size staying the same,
    // because it looks for the palette where the archive had it before.
    EXPECT_EQ(alphaAfter.size(), alphaBefore.size());
    EXPECT_NE(alphaAfter, alphaBefore);
    // Moving to the OK list is the program's own claim. This reads the palette back from the disk
    // and tests it against the game's reference colours.
    EXPECT_TRUE(conforms(archivePalette(mAlphaPath, mAlpha), ReferencePalette::nascarRacing3()));
    // Wreck was not selected, so a rewrite of it would show that the selection was not respected.
    EXPECT_EQ(fileBytes(mWreckPath), wreckBefore);
}

TEST_F(CorvaneWindowTest, namesOutsideTheCodePageAreListedAndConvertedInADirectoryOfSuchAName)
{
    // The test's locale is pinned to one whose code page is Western European:
    // "Mönch" has bytes there, "東京" and "Ελλάδα" have none.
    ASSERT_EQ(GetACP(), 1252u);
    TemporaryDirectory root;
    const std::string game = root.pathOf("Ελλάδα 東京");
    SampleGame sample(referenceColours(ReferencePalette::nascarRacing3()));
    sample.write(game);
    const std::string tracks = joinPath(game, "tracks");
    // The damaged sample track would open a box at startup, and this test wants to start without
    // one.
    std::filesystem::remove_all(systemPath(joinPath(tracks, SampleGame::kDamaged)));
    for (const std::string name : {"東京", "Mönch", "Ελλάδα"}) {
        std::filesystem::create_directories(systemPath(joinPath(tracks, name)));
        sample.unconvertedArchive(name, 3).writeTo(joinPath(joinPath(tracks, name), name + ".dat"));
    }
    setAppPath(kNascar3Exe, game);

    WindowDriver& driver = start();
    ASSERT_FALSE(driver.startupModal());
    EXPECT_EQ(driver.text(kNascar3Directory), game);
    // The order ignores case. By byte value "Mönch" would come before "dover", since M is 0x4D and
    // d is 0x64. The Greek and Japanese names follow the Latin ones.
    EXPECT_EQ(driver.items(kNascar3Unconverted), (Items{"Bristol", "dover", "Mönch", "Ελλάδα", "東京"}));
    EXPECT_EQ(driver.items(kNascar3Ok), (Items{"atlanta"}));

    // Of the three names, these two have no bytes in the code page. They are the ones that would
    // be lost if a name went through it on the way from the list to the file.
    ASSERT_TRUE(driver.select(kNascar3Unconverted, "東京"));
    ASSERT_TRUE(driver.select(kNascar3Unconverted, "Ελλάδα"));
    EXPECT_FALSE(driver.click(kNascar3Convert));
    EXPECT_EQ(driver.items(kNascar3Unconverted), (Items{"Bristol", "dover", "Mönch"}));
    EXPECT_EQ(driver.items(kNascar3Ok), (Items{"atlanta", "Ελλάδα", "東京"}));
    EXPECT_TRUE(driver.modals().empty());
}

// Both buttons are tried, because each game's half has its own. The lists are compared afterwards
// to show that the box was the only effect.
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

// Alpha comes before Wreck, so one press does one conversion that succeeds and then one that
// fails. What was done before the failure has to stay done, both in the lists and on the disk.
TEST_F(CorvaneWindowTest, aFailedConversionShowsTheErrorWithTheTracksNameAndKeepsTheTrackSelected)
{
    installBoth();
    WindowDriver& driver = start();
    const std::vector<unsigned char> alphaBefore = fileBytes(mAlphaPath);
    ASSERT_TRUE(driver.select(kNascar3Unconverted, "Alpha"));
    ASSERT_TRUE(driver.select(kNascar3Unconverted, "Wreck"));

    const auto box = driver.click(kNascar3Convert);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Corvane");
    EXPECT_EQ(box->texts, Items{"Wreck: A programming assumption was invalid: Mip not found"});
    EXPECT_FALSE(driver.dismiss(*box));

    EXPECT_EQ(driver.items(kNascar3Unconverted), (Items{"Beta", "Wreck"}));
    // Alpha's selection went with it when it changed lists. Wreck's is kept, and the second press
    // below depends on that, since it selects nothing itself.
    EXPECT_EQ(driver.selectedItems(kNascar3Unconverted), Items{"Wreck"});
    EXPECT_EQ(driver.items(kNascar3Ok), (Items{"Alpha", "Oval"}));
    EXPECT_NE(fileBytes(mAlphaPath), alphaBefore);

    // Pressing again retries the track, and fails the same way.
    const auto again = driver.click(kNascar3Convert);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->texts, Items{"Wreck: A programming assumption was invalid: Mip not found"});
    driver.dismiss(*again);
}

/// One game's half of the form.
struct Half {
    // The fields starting with "other" describe the game that is not being edited. Its list is
    // watched to show that an edit in one half leaves the other half alone.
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

// Runs once for each half of the form, with a fresh program each time. The directory is emptied
// and then typed again letter by letter, and the lists must stay empty until the typing pause has
// run out.
TEST_F(CorvaneWindowTest, editingADirectoryRescansThatGameOnlyOnceTypingStops)
{
    installBoth();
    const TypingPause pause(kTestTypingPauseMs);
    for (const Half& half : kHalves) {
        SCOPED_TRACE(half.name);
        WindowDriver& driver = start();
        // Taken from the box before it is emptied, so that the very same path is typed back.
        const std::string directory = driver.text(half.directory);
        // A selection in the other game's list survives only if that list is
        // never scanned again.
        ASSERT_TRUE(driver.select(half.otherUnconverted, half.otherUnconvertedItems.front()));

        EXPECT_FALSE(driver.setText(half.directory, ""));
        EXPECT_EQ(driver.items(half.unconverted), Items{});
        EXPECT_EQ(driver.items(half.ok), Items{});

        // Typed one character at a time: the lists let go of what they
        // showed at once, and show the folder once typing stops.
        for (std::size_t i = 0; i < directory.size(); ++i) {
            // Each key starts the pause anew. The pause set above must outlast one typed key
            // together with the reading of the list below, or a scan in the middle of the path
            // would break the check.
            ASSERT_FALSE(driver.type(half.directory, directory[i])) << "after " << directory.substr(0, i + 1);
            ASSERT_EQ(driver.items(half.unconverted), Items{}) << directory.substr(0, i + 1);
        }
        EXPECT_EQ(driver.text(half.directory), directory);
        // This one waits, since the scan begins some time after the last key. The OK list is
        // filled by the same scan and can be read directly afterwards.
        EXPECT_EQ(driver.itemsWhenThey(half.unconverted, half.unconvertedItems), half.unconvertedItems);
        EXPECT_EQ(driver.items(half.ok), half.okItems);

        EXPECT_EQ(driver.items(half.otherUnconverted), half.otherUnconvertedItems);
        // A new scan of the other game would rebuild its list and lose this selection, even if the
        // same names came back.
        EXPECT_EQ(driver.selectedItems(half.otherUnconverted), Items{half.otherUnconvertedItems.front()});
        EXPECT_TRUE(driver.modals().empty());
        // Ends this program before the next round starts its own, because start() would otherwise
        // have both open for a moment.
        mDriver.reset();
    }
}

/// Two game folders, one named by a prefix of the other's name: L2, with
/// a damaged track, and L2x, whose tracks all read.
struct PrefixFolders {
    // The result is L2\tracks\Broken, whose archive fails to read, and L2x\tracks with Kappa and
    // Lambda. Typing "L2x" passes through "L2", a folder that exists, so a scan that starts too
    // early gives itself away by a box about Broken.
    PrefixFolders()
    {
        const DatBuilder damaged = DatBuilder().add("WALL.3DO", tdoIdStub());
        const DatBuilder good = n2TrackArchive(samplePalette(8));
        root.makeDirectory(joinPath(joinPath("L2", "tracks"), "Broken"));
        root.writeFile(joinPath(joinPath(joinPath("L2", "tracks"), "Broken"), "Broken.dat"), damaged.bytes());
        for (const char* name : {"Kappa", "Lambda"}) {
            root.makeDirectory(joinPath(joinPath("L2x", "tracks"), name));
            root.writeFile(joinPath(joinPath(joinPath("L2x", "tracks"), name), std::string(name) + ".dat"), good.bytes());
        }
    }

    TemporaryDirectory root;
};

// Goes through the same two folders in three ways: typing past L2 without stopping, going back to
// it, and then naming it by other spellings. The box about its damaged track may come once in all
// of this, while the status bar's count follows each scan.
TEST_F(CorvaneWindowTest, typingAPathLetterByLetterScansOnlyTheFolderWhereTypingStopped)
{
    PrefixFolders folders;
    const TypingPause pause(kTestTypingPauseMs);
    WindowDriver& driver = start();
    // The parent folder with its separator is set in one step, so that the letters typed next are
    // the name of the folder alone.
    EXPECT_FALSE(driver.setText(kLegendsDirectory, folders.root.path() + kPathSeparator));
    for (char c : std::string("L2x"))
        ASSERT_FALSE(driver.type(kLegendsDirectory, c)) << c;

    // L2 was named on the way, and never scanned: its damaged track shows no box.
    EXPECT_EQ(driver.itemsWhenThey(kLegendsUnconverted, {"Kappa", "Lambda"}), (Items{"Kappa", "Lambda"}));
    EXPECT_FALSE(driver.modalWhenItOpens(std::chrono::milliseconds(500)));
    // The pane would count Broken here if L2 had been scanned on the way, even if its box had been
    // held back.
    EXPECT_EQ(driver.statusPanes().at(kUnreadablePane), "");

    // Typing stops at L2: its box comes, once, and names the game.
    EXPECT_FALSE(driver.type(kLegendsDirectory, '\b'));
    const auto box = driver.modalWhenItOpens();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->texts, Items{"NASCAR Legends: 1 track could not be read:\n"
                                "Broken: A programming assumption was invalid: N2 subfile not found"});
    EXPECT_FALSE(driver.dismiss(*box));
    EXPECT_EQ(driver.statusPanes().at(kUnreadablePane), "1 unreadable track");

    // The same folder spelt with a trailing separator, or through its parent,
    // is the same folder: no second box.
    EXPECT_FALSE(driver.type(kLegendsDirectory, kPathSeparator));
    // The count is cleared by the key itself, before the new scan has run. Reading the empty pane
    // first is what makes the next line prove a scan.
    EXPECT_EQ(driver.statusPanes().at(kUnreadablePane), "");
    EXPECT_EQ(driver.statusPaneWhenItReads(kUnreadablePane, "1 unreadable track"), "1 unreadable track");
    // The path is spelt as L2x\..\L2. It names the same folder as before by a different text, so
    // comparing the texts alone would take it for a new one.
    EXPECT_FALSE(driver.setText(kLegendsDirectory, joinPath(joinPath(joinPath(folders.root.path(), "L2x"), ".."), "L2")));
    // The empty pane has to be seen first. Without this wait, the count left from the last scan
    // would satisfy the next line before the new scan had run.
    EXPECT_EQ(driver.statusPaneWhenItReads(kUnreadablePane, ""), "");
    EXPECT_EQ(driver.statusPaneWhenItReads(kUnreadablePane, "1 unreadable track"), "1 unreadable track");
    EXPECT_FALSE(driver.modalWhenItOpens(std::chrono::milliseconds(500)));
    EXPECT_EQ(driver.items(kLegendsUnconverted), Items{});
}

// With a pause of a minute no scan can come from the timer during the test, so what the lists show
// must come from Enter. The second half queues a key behind an Enter, to check that a running scan
// stops for it.
TEST_F(CorvaneWindowTest, enterScansTheDirectoryAtOnceAndAScanGivesWayToTheNextKey)
{
    PrefixFolders folders;
    // Tracks the scan of L2 would list if it went on.
    const DatBuilder good = n2TrackArchive(samplePalette(9));
    // With Broken and these 50 tracks in L2, a scan that carried on would leave traces in the
    // list, in the status bar and as a box.
    for (int i = 0; i < 50; ++i) {
        const std::string track = joinPath(joinPath("L2", "tracks"), manyTrackName(i));
        folders.root.makeDirectory(track);
        folders.root.writeFile(joinPath(track, manyTrackName(i) + ".dat"), good.bytes());
    }
    // Long enough that only Enter scans, and the key after it.
    const TypingPause pause("60000");
    WindowDriver& driver = start();
    EXPECT_FALSE(driver.setText(kNascar3Directory, joinPath(folders.root.path(), "L2x")));
    // Shift types nothing and does not move the focus. Waiting for the focus after it confirms
    // that the window takes keys and starts from its first control, from where the Tabs below are
    // counted.
    driver.pressKey(VK_SHIFT);
    ASSERT_EQ(driver.focusWhenItIs(kNascar3Unconverted), kNascar3Unconverted);
    // Seven Tabs go from control 1001 to 1008, which is NASCAR Racing 3's directory box.
    for (int i = 0; i < 7; ++i)
        driver.pressKey(VK_TAB);
    ASSERT_EQ(driver.focusWhenItIs(kNascar3Directory), kNascar3Directory);

    // Tab selects the box's text: End leaves it whole.
    driver.pressKeys({VK_END, VK_RETURN});
    EXPECT_EQ(driver.itemsWhenThey(kNascar3Unconverted, {"Kappa", "Lambda"}), (Items{"Kappa", "Lambda"}));

    // Back to L2 and Enter, and the x again already waiting when the scan of
    // L2 begins: that scan gives way, shows nothing, and the folder typed
    // last is scanned.
    driver.pressKeys({VK_BACK});
    // The empty list shows that the Backspace has been handled. The box now reads L2, and the
    // Enter posted next applies to that path.
    ASSERT_EQ(driver.itemsWhenThey(kNascar3Unconverted, {}), Items{});
    // These are posted one after another without waiting for an answer, so the x can already be in
    // the queue when the first Enter starts the scan of L2. The last Enter then scans L2x, without
    // which the minute's pause would have to run out.
    driver.postKeys(kNascar3Directory, {VK_RETURN});
    driver.postCharacters(kNascar3Directory, "x");
    driver.postKeys(kNascar3Directory, {VK_RETURN});
    EXPECT_EQ(driver.itemsWhenThey(kNascar3Unconverted, {"Kappa", "Lambda"}), (Items{"Kappa", "Lambda"}));
    // A scan of L2 that had run to its end would have opened a box about Broken.
    EXPECT_FALSE(driver.modalWhenItOpens(std::chrono::milliseconds(500)));
    EXPECT_EQ(driver.text(kNascar3Directory), joinPath(folders.root.path(), "L2x"));
    EXPECT_EQ(driver.statusPanes().at(kUnreadablePane), "");
}

// An edit starts the pause, and a message box is opened before the scan has come. The scan must
// neither fill the lists behind the box nor be dropped.
TEST_F(CorvaneWindowTest, aScanDueWhileABoxOfTheWindowIsOpenWaitsUntilItCloses)
{
    installBoth();
    const TypingPause pause("300");
    WindowDriver& driver = start();
    const std::string directory = driver.text(kNascar3Directory);
    // A letter and a Backspace leave the path as it was, but they empty the lists and start the
    // typing pause.
    EXPECT_FALSE(driver.type(kNascar3Directory, 'x'));
    EXPECT_FALSE(driver.type(kNascar3Directory, '\b'));
    const auto box = driver.click(kNascar3Convert);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->texts, Items{"No tracks are currently selected for conversion."});
    // More than three times the pause of 300 ms, so the scan is overdue by the time the list is
    // read. It must still be empty.
    Sleep(1000);
    EXPECT_EQ(driver.items(kNascar3Unconverted), Items{});
    EXPECT_FALSE(driver.dismiss(*box));
    // No key is typed after the box closes, so the list can fill only if the scan was put off and
    // not forgotten.
    EXPECT_EQ(driver.itemsWhenThey(kNascar3Unconverted, {"Alpha", "Beta", "Wreck"}), (Items{"Alpha", "Beta", "Wreck"}));
    EXPECT_EQ(driver.text(kNascar3Directory), directory);
}

// The folders are changed behind the program's back, by the command line program and by writing
// files. Afterwards the lists, the box and the status bar must match the disk, first by the menu
// command and then by F5.
TEST_F(CorvaneWindowTest, refreshReadsBothGamesAgainFromTheDiskAndSeesWhatChangedMeanwhile)
{
    installBoth();
    WindowDriver& driver = start();
    expectStartLists(driver);

    // Meanwhile: the command line converts Beta; a track is added to each
    // game, and Oval is damaged.
    EXPECT_EQ(runCommandLine("convert --game nr3 --dir \"" + mNascar3.gameDirectory() + "\" Beta"), 0u);
    mNascar3.addTrack("Gamma", n2TrackArchive(samplePalette(10)));
    // Oval exists already, and this relies on addTrack putting the damaged archive in the place of
    // the old one. The track then leaves the OK list and is named as unreadable.
    mNascar3.addTrack("Oval", DatBuilder().add("WALL.3DO", tdoIdStub()));
    mLegends.addTrack("Epsilon", n2TrackArchive(referenceColours(ReferencePalette::nascarLegends())));

    // By the menu, then by F5: once the box of the new error is closed.
    const auto box = driver.command(kViewRefresh);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->texts, Items{"NASCAR Racing 3: 1 track could not be read:\n"
                                "Oval: A programming assumption was invalid: N2 subfile not found"});
    EXPECT_FALSE(driver.dismiss(*box));
    // Beta has moved to the OK list, Gamma and Epsilon are new, and Oval is in neither list but
    // counted in the status bar.
    const auto expectChanged = [&] {
        EXPECT_EQ(driver.items(kNascar3Unconverted), (Items{"Alpha", "Gamma", "Wreck"}));
        EXPECT_EQ(driver.items(kNascar3Ok), (Items{"Beta"}));
        EXPECT_EQ(driver.items(kLegendsUnconverted), (Items{"Delta"}));
        EXPECT_EQ(driver.items(kLegendsOk), (Items{"Epsilon", "Speedway"}));
        EXPECT_EQ(driver.statusPanes().at(kUnreadablePane), "1 unreadable track");
    };
    expectChanged();

    // Alpha's archive is replaced by one that conforms, so F5 has a change to show that the menu's
    // refresh could not have seen.
    mNascar3.addTrack("Alpha", n2TrackArchive(referenceColours(ReferencePalette::nascarRacing3())));
    driver.pressKey(VK_F5);
    EXPECT_EQ(driver.itemsWhenThey(kNascar3Ok, {"Alpha", "Beta"}), (Items{"Alpha", "Beta"}));
    // The error already shown is not shown again.
    EXPECT_FALSE(driver.modalWhenItOpens(std::chrono::milliseconds(500)));
    EXPECT_EQ(driver.statusPanes().at(kUnreadablePane), "1 unreadable track");
}

// Selecting two tracks is tried in both lists of NASCAR Racing 3. For the other game, whose lists
// are shorter, the window styles are checked instead.
TEST_F(CorvaneWindowTest, everyListSelectsMany)
{
    installBoth();
    // A second conforming track, since Oval alone could not show that the OK list takes more than
    // one selection.
    mNascar3.addTrack("Zeta", n2TrackArchive(referenceColours(ReferencePalette::nascarRacing3())));
    WindowDriver& driver = start();
    EXPECT_TRUE(driver.select(kNascar3Unconverted, "Alpha"));
    EXPECT_TRUE(driver.select(kNascar3Unconverted, "Wreck"));
    EXPECT_EQ(driver.selectedItems(kNascar3Unconverted), (Items{"Alpha", "Wreck"}));
    EXPECT_TRUE(driver.select(kNascar3Ok, "Oval"));
    EXPECT_TRUE(driver.select(kNascar3Ok, "Zeta"));
    EXPECT_EQ(driver.selectedItems(kNascar3Ok), (Items{"Oval", "Zeta"}));
    for (int list : {kNascar3Unconverted, kLegendsUnconverted, kNascar3Ok, kLegendsOk}) {
        EXPECT_NE(driver.style(list) & LBS_MULTIPLESEL, 0) << list;
        EXPECT_NE(driver.style(list) & LBS_SORT, 0) << list;
    }
}

// Windows takes the tab order from the order of the child windows, so this walks them from the
// first child on. The tab stop style leaves out the labels. The controls' parent is the form, not
// the main window.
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

// The order above is read from the window's structure; this one presses the key. The final 1001
// checks that Tab goes from the last control back to the first.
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

// The damaged track is there to give the second pane a text. Hiding the bar and showing it again
// must not lose that text or a pane.
TEST_F(CorvaneWindowTest, statusBarHidesAndComesBackWithItsFivePanes)
{
    mNascar3.addTrack("Cracked", DatBuilder().add("WALL.3DO", tdoIdStub()));
    installBoth();
    WindowDriver& driver = start();
    const auto box = driver.startupBox();
    ASSERT_TRUE(box);
    driver.dismiss(*box);
    ASSERT_TRUE(driver.statusBarVisible());
    ASSERT_EQ(driver.statusPanes().size(), 5u);
    EXPECT_EQ(driver.statusPanes().front(), "Ready");
    EXPECT_EQ(driver.statusPanes().at(kUnreadablePane), "1 unreadable track");

    // The same command hides and shows, so it is sent twice with a check after each.
    EXPECT_FALSE(driver.command(kViewStatusBar));
    EXPECT_FALSE(driver.statusBarVisible());
    EXPECT_FALSE(driver.command(kViewStatusBar));
    EXPECT_TRUE(driver.statusBarVisible());
    EXPECT_EQ(driver.statusPanes().size(), 5u);
    EXPECT_EQ(driver.statusPanes().at(kUnreadablePane), "1 unreadable track");
}

// Wreck counts as read here, because its texture is not looked at by a scan. The menu command
// still opens a box when there is nothing to list, so that the user gets an answer.
TEST_F(CorvaneWindowTest, withEveryTrackReadTheUnreadableTracksBoxSaysSoAndTheStatusBarNothing)
{
    installBoth();
    WindowDriver& driver = start();
    EXPECT_EQ(driver.statusPanes().at(kUnreadablePane), "");
    const auto box = driver.command(kViewUnreadableTracks);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Corvane");
    EXPECT_EQ(box->texts, Items{"Every track could be read."});
    EXPECT_FALSE(driver.dismiss(*box));
}

// The lock keys may be on or off when the test starts, so the state is read first and the expected
// texts follow from it. If CAP shows at the start, the first press must clear it and the second
// bring it back. Pressing twice also leaves the keyboard as it was found.
TEST_F(CorvaneWindowTest, lockIndicatorsFollowTheLockKeys)
{
    WindowDriver& driver = start();
    const struct {
        WORD key;
        std::size_t pane;
        const char* text;
    } indicators[] = {{VK_CAPITAL, 2, "CAP"}, {VK_NUMLOCK, 3, "NUM"}, {VK_SCROLL, 4, "SCRL"}};
    for (const auto& indicator : indicators) {
        // The pane has one text when the lock is on and is empty when it is off, so comparing it
        // gives the state before the first press.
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
    // An item of -1 stands for the menu being closed, after which the bar must read Ready. It is
    // the last case, so it follows the prompt of a real item.
    const struct {
        int item;
        const char* prompt;
    } cases[] = {
        {32800, "Keep the original files of each track converted, for Restore Originals"},
        {32801, "Put back the original files of the tracks selected in the OK lists"},
        {kAppExit, "Close Corvane"},
        {kViewStatusBar, "Show or hide the status bar"},
        {kViewUnreadableTracks, "Show the tracks that could not be read"},
        {kViewRefresh, "Read both games' tracks again from the disk"},
        {kAppAbout, "Show Corvane's version"},
        {-1, "Ready"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(driver.promptForMenuItem(c.item), c.prompt) << c.item;
}

// The command must open no box on the way out. IsWindow then asks the system whether the window
// still exists.
TEST_F(CorvaneWindowTest, exitEndsTheProgram)
{
    WindowDriver& driver = start();
    EXPECT_FALSE(driver.command(kAppExit));
    EXPECT_FALSE(IsWindow(driver.mainWindow()));
}

/// Milliseconds an action of the driver takes, until the window answers again.
template <class Action>
double millisecondsOf(Action action)
{
    // The steady clock is used because setting the system's time does not move it.
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Times are reported, and fail the test only when many times over their
/// target, so a slow or busy machine does not make it flaky.
constexpr double kTimeSlack = 10;

// Times two things: the first scan of a folder with 2000 tracks, and the scan that follows when
// one letter is typed and taken back. The names are counted rather than read while waiting, which
// keeps the waiting itself cheap.
TEST_F(CorvaneWindowTest, scansOfTwoThousandTracksKeepUpWithTyping)
{
    TempGame many;
    const DatBuilder archive = n2TrackArchive(samplePalette(6));
    for (int i = 0; i < kManyTracks; ++i)
        many.addTrack(manyTrackName(i), archive);
    // Scanned as soon as the program's timer allows.
    const TypingPause pause("0");
    WindowDriver& driver = start();
    // Asked while the program scans, the count comes once the scan is done.
    const auto untilListed = [&](int count) {
        // After a minute the wait gives up without failing by itself. The size check that follows
        // each use then reports the missing tracks.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (driver.itemCount(kLegendsUnconverted) != count && std::chrono::steady_clock::now() < deadline)
            Sleep(1);
    };

    const double firstScan = millisecondsOf([&] {
        EXPECT_FALSE(driver.setText(kLegendsDirectory, many.gameDirectory()));
        untilListed(kManyTracks);
    });
    ASSERT_EQ(driver.items(kLegendsUnconverted).size(), std::size_t(kManyTracks));
    EXPECT_FALSE(driver.type(kLegendsDirectory, 'x'));
    ASSERT_EQ(driver.items(kLegendsUnconverted).size(), 0u);
    // Leaves time for the scan of the folder with the x in its name, so that its work is not
    // measured as part of the scan below.
    Sleep(200);
    // Measured from the Backspace to the full list, so the time the program's timer takes to fire
    // is included.
    const double rescan = millisecondsOf([&] {
        EXPECT_FALSE(driver.type(kLegendsDirectory, '\b'));
        untilListed(kManyTracks);
    });
    ASSERT_EQ(driver.items(kLegendsUnconverted).size(), std::size_t(kManyTracks));

    std::printf("first scan of %d tracks: %.0f ms (target 1000 ms); keystroke that rescans them: %.0f ms (target 200 ms)\n",
                kManyTracks, firstScan, rescan);
    // These values go into the test report, where they can be compared between runs even when the
    // test passes.
    RecordProperty("first_scan_ms", static_cast<int>(firstScan));
    RecordProperty("rescan_ms", static_cast<int>(rescan));
    // With the slack of 10 the limits are 10 seconds for the first scan and 2 seconds for the
    // second.
    EXPECT_LT(firstScan, 1000 * kTimeSlack);
    EXPECT_LT(rescan, 200 * kTimeSlack);
}

// Selects the whole list by the keyboard, starts the conversion without waiting for it, and
// samples the window while it works. The samples are judged after the conversion has ended, so
// that the checks do not slow the sampling.
TEST_F(CorvaneWindowTest, ctrlASelectsAllAndConvertingShowsProgressThenReady)
{
    constexpr int kTracks = 40;
    TempGame many;
    Items names;
    for (int i = 0; i < kTracks; ++i) {
        names.push_back(manyTrackName(i));
        // The archives have a texture to remap, which gives the conversion of a track more to do
        // than its palette.
        many.addTrack(names.back(), trackWithTexture(samplePalette(7)));
    }
    setAppPath(kLegendsExe, many.gameDirectory());
    WindowDriver& driver = start();
    ASSERT_EQ(driver.items(kLegendsUnconverted), names);

    driver.pressKey(VK_SHIFT);
    ASSERT_EQ(driver.focusWhenItIs(kNascar3Unconverted), kNascar3Unconverted);
    driver.pressKey(VK_TAB);
    ASSERT_EQ(driver.focusWhenItIs(kLegendsUnconverted), kLegendsUnconverted);
    driver.pressKey('A', true);
    // The selection is polled for at least 5 seconds, since the key press does not wait for its
    // effect. The assertion below decides whether it came.
    for (int i = 0; i < 500 && driver.selectedItems(kLegendsUnconverted).size() != names.size(); ++i)
        Sleep(10);
    ASSERT_EQ(driver.selectedItems(kLegendsUnconverted), names);

    // Read while the program converts: it answers between tracks.
    std::vector<std::string> texts;
    std::vector<std::size_t> okCounts;
    // An ordinary click would wait for the conversion to end and leave nothing to sample.
    // finishAction() below completes this one and returns the box, if one opened.
    driver.clickWithoutWaiting(kLegendsConvert);
    while (!driver.actionFinished()) {
        texts.push_back(driver.statusPanes().at(0));
        okCounts.push_back(driver.items(kLegendsOk).size());
    }
    EXPECT_FALSE(driver.finishAction());
    EXPECT_EQ(driver.statusPanes().at(0), "Ready");
    EXPECT_EQ(driver.items(kLegendsOk), names);

    int progressSeen = 0;
    for (const std::string& text : texts) {
        // A sample taken before the first track or after the last one shows Ready. It says nothing
        // about progress and is passed over.
        if (text == "Ready")
            continue;
        int done = 0;
        // Fifteen characters and the terminator, to match the width in the format below.
        // "Converting T0004: 5 of 40" gives the name T0004 and the number 5, which counts from
        // one, so the name is compared with names[4].
        char name[16] = {};
        ASSERT_EQ(std::sscanf(text.c_str(), "Converting %15[^:]: %d of 40", name, &done), 2) << text;
        ASSERT_GE(done, 1);
        ASSERT_LE(done, kTracks);
        EXPECT_EQ(name, names[std::size_t(done - 1)]) << text;
        ++progressSeen;
    }
    // Without this the loop above would pass when no progress text was seen at all.
    EXPECT_GT(progressSeen, 0);
    // At least one sample must have found the OK list partly filled, which shows that tracks move
    // one by one and not together at the end.
    EXPECT_TRUE(std::any_of(okCounts.begin(), okCounts.end(),
                            [](std::size_t n) { return n > 0 && n < std::size_t(kTracks); }));
}

// The close arrives in the middle of 40 conversions. The program must take it without stuttering
// to a stop halfway: it has to be gone afterwards, and the 40 archives on the disk have to
// conform.
TEST_F(CorvaneWindowTest, aCloseAskedForDuringAConversionWaitsUntilEveryTrackIsDone)
{
    constexpr int kTracks = 40;
    TempGame many;
    std::vector<std::string> archives;
    for (int i = 0; i < kTracks; ++i)
        archives.push_back(many.addTrack(manyTrackName(i), trackWithTexture(samplePalette(7))));
    setAppPath(kLegendsExe, many.gameDirectory());
    WindowDriver& driver = start();
    for (const std::string& name : driver.items(kLegendsUnconverted))
        ASSERT_TRUE(driver.select(kLegendsUnconverted, name));

    driver.clickWithoutWaiting(kLegendsConvert);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix. The second condition ends the wait if the conversion finishes before a progress text
    // is seen.
    while (driver.statusPanes().at(0).rfind("Converting ", 0) != 0 && !driver.actionFinished())
        Sleep(1);
    // If the work were over already, the close below would prove nothing about a running
    // conversion.
    ASSERT_FALSE(driver.actionFinished());
    // Answered between two tracks; the program ends once the last is done.
    EXPECT_TRUE(driver.sendFromOutside(WM_CLOSE));
    EXPECT_TRUE(driver.hasEnded());
    for (const std::string& archive : archives) {
        // Built again from the same colours, this has the layout of the archives written above,
        // and archivePalette needs just the layout.
        const DatBuilder built = trackWithTexture(samplePalette(7));
        EXPECT_TRUE(conforms(archivePalette(archive, built), ReferencePalette::nascarLegends())) << archive;
    }
}

// Space acts on the item that has the focus in a list, and an empty list has none. Both
// unconverted lists are tried, and the last Tab shows that the keyboard still works.
TEST_F(CorvaneWindowTest, spaceOnAnEmptyUnconvertedListDoesNothing)
{
    WindowDriver& driver = start();
    driver.pressKey(VK_SHIFT);
    ASSERT_EQ(driver.focusWhenItIs(kNascar3Unconverted), kNascar3Unconverted);
    driver.pressKey(VK_SPACE);
    driver.pressKey(VK_TAB);
    ASSERT_EQ(driver.focusWhenItIs(kLegendsUnconverted), kLegendsUnconverted);
    driver.pressKey(VK_SPACE);
    driver.pressKey(VK_TAB);
    EXPECT_EQ(driver.focusWhenItIs(kNascar3Ok), kNascar3Ok);
    EXPECT_TRUE(driver.responds());
    EXPECT_TRUE(driver.modals().empty());
}

// The focus is moved to a Convert button first, away from the first control. A window that merely
// put the focus on its first control after a box would then be caught.
TEST_F(CorvaneWindowTest, focusComesBackToItsControlAfterAMessageBoxTheAboutBoxAndReactivation)
{
    installBoth();
    WindowDriver& driver = start();
    driver.pressKey(VK_SHIFT);
    ASSERT_EQ(driver.focusWhenItIs(kNascar3Unconverted), kNascar3Unconverted);
    for (int id : {kLegendsUnconverted, kNascar3Ok, kLegendsOk, kNascar3Convert}) {
        driver.pressKey(VK_TAB);
        ASSERT_EQ(driver.focusWhenItIs(id), id);
    }

    // Space presses the button that has the focus. With nothing selected, this opens the message
    // box.
    driver.pressKey(VK_SPACE);
    const auto box = driver.modalWhenItOpens();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->texts, Items{"No tracks are currently selected for conversion."});
    driver.dismiss(*box);
    EXPECT_EQ(driver.focusWhenItIs(kNascar3Convert), kNascar3Convert);

    driver.pressKey(VK_TAB);
    // The other Convert button is used from here on, so the focus expected next differs from the
    // one before the message box.
    ASSERT_EQ(driver.focusWhenItIs(kLegendsConvert), kLegendsConvert);
    const auto about = driver.command(kAppAbout);
    ASSERT_TRUE(about);
    EXPECT_FALSE(driver.dismiss(*about));
    EXPECT_EQ(driver.focusWhenItIs(kLegendsConvert), kLegendsConvert);

    // Another window takes the activation, and gives it back.
    const HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                       nullptr, nullptr);
    SetForegroundWindow(other);
    // Waits 2 seconds or a little more, as the change of the foreground window is not immediate.
    for (int i = 0; i < 200 && GetForegroundWindow() != other; ++i)
        Sleep(10);
    DestroyWindow(other);
    SetForegroundWindow(driver.mainWindow());
    EXPECT_EQ(driver.focusWhenItIs(kLegendsConvert), kLegendsConvert);
}

// Called by EnumChildWindows for the dialog's child windows; the parameter carries the vector to
// fill. Icons are static controls as well, so they are told apart by their type bits and left out.
// Returning TRUE keeps the enumeration going.
BOOL CALLBACK collectLabel(HWND window, LPARAM parameter)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof(name));
    const bool picture = (GetWindowLongA(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
    if (_stricmp(name, "Static") == 0 && !picture)
        reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

// FALSE leaves each message to the system's own dialog handling, which is enough for a dialog that
// is only measured.
INT_PTR CALLBACK silentDialog(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

/// The texts of a dialog template's labels, made here from the program's
/// resources where their font can be measured; each label's text is checked
/// to fit on its one line.
Items labelsThatFit(HMODULE resources, int templateId)
{
    // A hidden parent, so that a template made as a child window, which cannot exist without one,
    // can be created as well.
    const HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    const HWND dialog = CreateDialogParamA(resources, MAKEINTRESOURCEA(templateId), parent, silentDialog, 0);
    if (dialog == nullptr) {
        ADD_FAILURE() << "no dialog " << templateId;
        DestroyWindow(parent);
        return {};
    }
    std::vector<HWND> labels;
    EnumChildWindows(dialog, collectLabel, reinterpret_cast<LPARAM>(&labels));
    Items texts;
    const HDC dc = GetDC(dialog);
    // The text must be measured in the dialog's own font, since a fresh device context has another
    // one. The old font is kept to be selected back before the context is released.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
    for (HWND label : labels) {
        // Room for 63 characters. A longer label would be cut here and measured too short.
        char text[64] = {};
        GetWindowTextA(label, text, sizeof(text));
        texts.push_back(text);
        SIZE extent{};
        GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
        RECT client;
        GetClientRect(label, &client);
        // A client rectangle starts at 0, so its right edge is the label's width in pixels.
        EXPECT_LE(extent.cx, client.right) << text;
    }
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    DestroyWindow(dialog);
    DestroyWindow(parent);
    return texts;
}

// The labels are compared as whole lists, which fixes their order too. Whether they fit is checked
// inside labelsThatFit.
TEST_F(CorvaneWindowTest, everyLabelOfTheFormAndTheAboutBoxShowsItsTextWhole)
{
    // Loaded as data, the program's resources can be used without running its code.
    const HMODULE resources = LoadLibraryExA(program().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(labelsThatFit(resources, 101), (Items{"Nascar 3", "Nascar Legends", "Unconverted", "Unconverted", "OK",
                                                    "OK", "Directory", "Directory"}));
    EXPECT_EQ(labelsThatFit(resources, 100), (Items{"Corvane Version 1.0", "Track palettes set right"}));
    FreeLibrary(resources);
}

// Halving the window must bring both scroll bars and let the form be scrolled to its far corner.
// Maximizing then has to take the bars away and undo the scrolling.
TEST_F(CorvaneWindowTest, aWindowSmallerThanTheFormScrollsItAndMaximizingPutsItBack)
{
    WindowDriver& driver = start();
    const HWND view = GetParent(driver.control(kLegendsOk));
    // The place is given relative to the view, so it changes when the form scrolls and not when
    // the main window is moved.
    const auto placeOf = [&](int id) {
        RECT rect;
        GetWindowRect(driver.control(id), &rect);
        POINT corner = {rect.left, rect.top};
        ScreenToClient(view, &corner);
        return std::pair{corner.x, corner.y};
    };
    const auto scrollBars = [&] { return GetWindowLongA(view, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
    const auto designed = placeOf(kLegendsOk);
    const auto corner = placeOf(kNascar3Unconverted);
    EXPECT_EQ(scrollBars(), 0);

    RECT frame;
    GetWindowRect(driver.mainWindow(), &frame);
    // Half the width and half the height of the frame. The position given is ignored because of
    // SWP_NOMOVE.
    SetWindowPos(driver.mainWindow(), nullptr, 0, 0, (frame.right - frame.left) / 2, (frame.bottom - frame.top) / 2,
                 SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(scrollBars(), WS_HSCROLL | WS_VSCROLL);
    SendMessageA(view, WM_VSCROLL, SB_BOTTOM, 0);
    // SB_BOTTOM has the same value as SB_RIGHT, so this scrolls to the right end.
    SendMessageA(view, WM_HSCROLL, SB_BOTTOM, 0);
    const auto scrolled = placeOf(kLegendsOk);
    // Scrolling to the end moves the form up and to the left, which makes both coordinates
    // smaller.
    EXPECT_LT(scrolled.first, designed.first);
    EXPECT_LT(scrolled.second, designed.second);
    // The bottom right corner of the form is in view.
    RECT client;
    GetClientRect(view, &client);
    RECT list;
    GetWindowRect(driver.control(kLegendsOk), &list);
    POINT bottomRight = {list.right, list.bottom};
    ScreenToClient(view, &bottomRight);
    EXPECT_LE(bottomRight.x, client.right);
    EXPECT_LE(bottomRight.y, client.bottom);

    // Unscrolled: the list at the form's top left corner, which never moves,
    // is back in its place.
    ShowWindow(driver.mainWindow(), SW_MAXIMIZE);
    EXPECT_EQ(scrollBars(), 0);
    EXPECT_EQ(placeOf(kNascar3Unconverted), corner);
    EXPECT_TRUE(driver.responds());
}

/// A control's rectangle in the form view's client coordinates.
RECT placeIn(HWND view, HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    // With no source window the points are taken as screen coordinates. A rectangle is laid out as
    // two points, so both corners are converted in one call.
    MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Records the controls' rectangles before, during and after maximizing. The space gained is shared
// out by the rules in the table below, and restoring the window must bring back the first
// rectangles exactly.
TEST_F(CorvaneWindowTest, maximizedEachHalfsListsTakeHalfTheExtraHeightAndTheExtraWidthAndRestoringPutsThemBack)
{
    installBoth();
    WindowDriver& driver = start();
    const HWND view = GetParent(driver.control(kLegendsOk));
    // The order of this list is kept for the whole test, so that one index means the same control
    // in each set of rectangles.
    std::vector<HWND> controls;
    for (HWND child = GetWindow(view, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    const auto places = [&] {
        std::vector<RECT> rects;
        for (HWND control : controls)
            rects.push_back(placeIn(view, control));
        return rects;
    };
    const std::vector<RECT> designed = places();
    // Taken before maximizing. The gain in width and height is measured against it.
    RECT form;
    GetClientRect(view, &form);

    ShowWindow(driver.mainWindow(), SW_MAXIMIZE);
    RECT client;
    GetClientRect(view, &client);
    const int extraWidth = client.right - form.right;
    const int extraHeight = client.bottom - form.bottom;
    // The test's desktop is much larger than the form.
    ASSERT_GT(extraWidth, 100);
    ASSERT_GT(extraHeight, 50);
    // An odd pixel goes to the lower half: 101 extra pixels give 50 above and 51 below.
    const int upper = extraHeight / 2;
    const int lower = extraHeight - upper;
    const int left = extraWidth / 2;

    const std::vector<RECT> grown = places();
    /// How each control moved and grew: left, top, right and bottom edges.
    struct Change {
        int id;
        // Zero means the edge stays in place. Equal values for two opposite edges mean the control
        // moves and keeps its size.
        int left, top, right, bottom;
    };
    // Take NASCAR Racing 3's OK list: its left edge moves by half the extra width and its right
    // edge by the whole, so it grows by the other half. The Convert buttons keep their size and
    // move to stay halfway down the height their half gained. The lower half starts further down
    // by what the upper half gained.
    const Change changes[] = {
        {kNascar3Directory, 0, 0, extraWidth, 0},
        {kNascar3Unconverted, 0, 0, left, upper},
        {kNascar3Ok, left, 0, extraWidth, upper},
        {kNascar3Convert, left, upper / 2, left, upper / 2},
        {kLegendsDirectory, 0, upper, extraWidth, upper},
        {kLegendsUnconverted, 0, upper, left, extraHeight},
        {kLegendsOk, left, upper, extraWidth, extraHeight},
        {kLegendsConvert, left, upper + lower / 2, left, upper + lower / 2},
    };
    for (const Change& change : changes) {
        // Turns the control into its index, which then picks its rectangle from both sets.
        const auto at = std::find(controls.begin(), controls.end(), driver.control(change.id)) - controls.begin();
        const RECT& before = designed[std::size_t(at)];
        const RECT& after = grown[std::size_t(at)];
        EXPECT_EQ(after.left - before.left, change.left) << change.id;
        EXPECT_EQ(after.top - before.top, change.top) << change.id;
        EXPECT_EQ(after.right - before.right, change.right) << change.id;
        EXPECT_EQ(after.bottom - before.bottom, change.bottom) << change.id;
    }
    // Nothing leaves the window, no scroll bar shows, and the lower half
    // stays below the upper one.
    for (const RECT& rect : grown) {
        EXPECT_LE(rect.right, client.right);
        EXPECT_LE(rect.bottom, client.bottom);
    }
    EXPECT_EQ(GetWindowLongA(view, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
    EXPECT_LT(placeIn(view, driver.control(kNascar3Unconverted)).bottom,
              placeIn(view, driver.control(kLegendsDirectory)).top);

    ShowWindow(driver.mainWindow(), SW_RESTORE);
    const std::vector<RECT> restored = places();
    // The rectangles are compared for the labels too, not just for the controls in the table.
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_TRUE(EqualRect(&restored[i], &designed[i])) << GetDlgCtrlID(controls[i]);
    EXPECT_TRUE(driver.responds());
}

// The scroll bar has to follow the contents of the list: it is there for a long name, absent for
// short ones, and comes to the OK list when the name moves there.
TEST_F(CorvaneWindowTest, aListScrollsSidewaysWhenANameIsWiderThanItAndNotOtherwise)
{
    const std::string longName = "Charlotte_Motor_Speedway_Night_Race_Edition";
    mNascar3.addTrack(longName, n2TrackArchive(samplePalette(11)));
    installBoth();
    WindowDriver& driver = start();
    ASSERT_EQ(driver.items(kNascar3Unconverted), (Items{"Alpha", "Beta", longName, "Wreck"}));
    // The extent is the width in pixels that the list can be scrolled over. Where it is no larger
    // than the list's own width, there is nothing to scroll.
    const auto extent = [&](int id) { return int(SendMessageA(driver.control(id), LB_GETHORIZONTALEXTENT, 0, 0)); };
    const auto width = [&](int id) {
        RECT client;
        GetClientRect(driver.control(id), &client);
        return int(client.right);
    };
    EXPECT_GT(extent(kNascar3Unconverted), width(kNascar3Unconverted));
    EXPECT_NE(driver.style(kNascar3Unconverted) & WS_HSCROLL, 0);
    // Short names fit: no bar.
    for (int id : {kNascar3Ok, kLegendsUnconverted, kLegendsOk}) {
        // Less or equal, because a list whose extent was not set reports 0.
        EXPECT_LE(extent(id), width(id)) << id;
        EXPECT_EQ(driver.style(id) & WS_HSCROLL, 0) << id;
    }

    // Converted, the name moves, and the OK list scrolls for it.
    ASSERT_TRUE(driver.select(kNascar3Unconverted, longName));
    EXPECT_FALSE(driver.click(kNascar3Convert));
    // The long name sorts before Oval, so it is the first item here.
    EXPECT_EQ(driver.items(kNascar3Ok), (Items{longName, "Oval"}));
    // The OK list had no bar before the conversion, so both the extent and the bar have come with
    // the moved name.
    EXPECT_GT(extent(kNascar3Ok), width(kNascar3Ok));
    EXPECT_NE(driver.style(kNascar3Ok) & WS_HSCROLL, 0);
}

} // namespace
