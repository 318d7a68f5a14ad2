// A press of Convert on a game that holds good, damaged and read-only tracks,
// its Stop, and File > Keep Originals and Restore Originals, worked through
// Corvane.exe's window, with corvane-cli.exe restoring and converting the
// same tracks.

#include "tests/app/shell/AppPathsRegistry.h"
#include "tests/app/shell/WindowDriver.h"

#include "app/remap/ReferencePalette.h"
#include "app/transaction/TrackConversion.h"
#include "platform/TrackLock.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/MipBytes.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/ReferenceColours.h"
#include "tests/fixtures/TempGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;
using FileBytes = std::vector<unsigned char>;
/// Every file of a track folder with its bytes.
using Folder = std::map<std::string, FileBytes>;

// Control identifiers the driver uses to reach the window's lists and buttons. They have to equal
// the program's own, or a test reads or clicks the wrong control.
constexpr int kLegendsUnconverted = 1002;
constexpr int kLegendsOk = 1004;
constexpr int kLegendsConvert = 1006;
constexpr int kLegendsDirectory = 1007;
constexpr int kNascar3Convert = 1005;
constexpr int kNascar3Unconverted = 1001;
constexpr int kNascar3Ok = 1003;
constexpr int kNascar3Directory = 1008;

// Menu command identifiers, sent to the main window. The first is posted during a press, to show
// that the command is not taken then.
constexpr int kAppAbout = 57664;
constexpr int kKeepOriginals = 32800;
constexpr int kRestoreOriginals = 32801;

// The question is compared whole: the tests append a line break and one track name per line, so a
// changed word in the program's text fails them.
constexpr const char* kConfirmation = "Put back the original files of these tracks, undoing their conversion?";
constexpr const char* kSettingsKey = "Software\\Corvane";

// Binary mode keeps line-end bytes as they are on disk. A file that can't be opened gives an empty
// vector rather than an error, so a missing file shows up as a difference from expected bytes.
FileBytes fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Comparing two of these maps checks the names as well as the bytes, so a file left behind or lost
// counts as a difference even when the archive itself is right. Subfolders are not looked into.
Folder folderOf(const std::string& directory)
{
    // The track's lock file stays in the folder, and holds nothing.
    Folder files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.is_regular_file() && entry.path().filename().string() != TrackLock::kLockFileName)
            files[entry.path().filename().string()] = fileBytes(entry.path().string());
    return files;
}

// Zero padding makes the order by name the order by number, as in T002 before T010, which holds up
// to T999. The tests count on it when they compare a list with the names makeGame returned.
std::string trackName(int i)
{
    char name[8];
    std::snprintf(name, sizeof(name), "T%03d", i);
    return name;
}

/// A track archive with a texture to remap besides the palette and object.
DatBuilder goodTrack()
{
    // Each call has to build the same bytes, because tests compare files on disk with the bytes of
    // a freshly built archive.
    DatBuilder archive = n2TrackArchive(samplePalette(7));
    archive.add("ROAD.MIP", mipbytes::mip(3, {mipbytes::level(2, 2, 2, {1, 2, 3, 4})}));
    return archive;
}

/// A track archive whose palette holds the game's reference colours: converted already.
DatBuilder conformingTrack()
{
    return n2TrackArchive(referenceColours(ReferencePalette::nascarLegends()));
}

/// The remembered value of Keep Originals; -1 when there is none.
int keepOriginalsValue()
{
    // A missing key and a missing value both give -1, so a test can tell "never set" from a stored
    // 0.
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return -1;
    DWORD data = 0;
    // On the way in this is the buffer's capacity: a stored value longer than four bytes makes the
    // query fail, and the result is -1.
    DWORD size = sizeof(data);
    const LONG result = RegQueryValueExA(key, "KeepOriginals", nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? int(data) : -1;
}

/// corvane-cli.exe with the arguments: its exit status and standard output.
struct CliRun {
    // Stays 0 if the program couldn't be started; runCli has then already recorded a failure, so
    // the status alone doesn't prove a run.
    DWORD status = 0;
    std::string out;
};

/// CORVANE_CLI, a path of this system reached by Wine's drive Z:, else the
/// program of the same build as the window program.
std::string cliProgram()
{
    std::string path;
    if (const char* cli = std::getenv("CORVANE_CLI")) {
        // With CORVANE_CLI set to /build/cli.exe this gives Z:/build/cli.exe, and the loop below
        // turns it into Z:\build\cli.exe.
        path = std::string("Z:") + cli;
    } else {
        path = program();
        // Keeps the folder of the window program with its last separator, then goes two levels up:
        // C:\b\app\shell\x.exe leads to C:\b\cli\corvane-cli.exe. Without a separator, npos + 1 is
        // 0, the folder is empty and the path is relative.
        path = path.substr(0, path.find_last_of("\\/") + 1) + "..\\..\\cli\\corvane-cli.exe";
    }
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// Runs the program to its end with standard output and error joined in one pipe, so an error
// message also shows up in the text a test compares. The arguments are passed on as they stand: a
// caller quotes any path that may hold spaces.
CliRun runCli(const std::string& arguments)
{
    const std::string cli = cliProgram();
    // TRUE makes both pipe ends inheritable. The child needs that for the write end; the read end
    // is taken back below, so that only this process holds it.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // The quotes keep a program path with spaces together as the first argument. The string is not
    // const because CreateProcessA takes a writable buffer.
    std::string commandLine = "\"" + cli + "\" " + arguments;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(cli.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                        nullptr, nullptr, &startup, &process);
    // Must come before the reading: ReadFile reports the end of the pipe only once every write
    // handle is closed, and with this one still open the loop below would never finish.
    CloseHandle(writeEnd);
    CliRun run;
    if (!started) {
        ADD_FAILURE() << "Couldn't start " << cli;
        CloseHandle(readEnd);
        return run;
    }
    char buffer[4096];
    DWORD got = 0;
    // The pipe is drained before the wait for the process. The other way round, a child that fills
    // the pipe would block on its write while this side waits for it to exit.
    while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        run.out.append(buffer, got);
    CloseHandle(readEnd);
    // If the process is still running after 60 seconds, the exit code read next is STILL_ACTIVE,
    // which is not 0, so a check for success fails.
    WaitForSingleObject(process.hProcess, 60000);
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Lines as the program writes them, without the console's carriage returns.
    std::string out;
    for (char c : run.out)
        if (c != '\r')
            out += c;
    run.out = out;
    return run;
}

/// A small NASCAR Legends game: good tracks T000, T001, ... that convert,
/// Wreck, whose texture is damaged, and Locked, which is read-only and held
/// open by another program (as a running game may) so that no one may write
/// it, not even the superuser the tests may run as.
class PressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an earlier run may have left: the registered paths of both games and the
        // remembered settings. Each test then starts from the defaults and from the game it
        // registers itself.
        deleteAppPath(kNascar3Exe);
        deleteAppPath(kLegendsExe);
        RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsKey);
    }

    void TearDown() override
    {
        // The driver goes first, so that the settings and paths are deleted only after the test
        // has finished with the window.
        mDriver.reset();
        // The handle doesn't share deletion and the file is read-only, and either would keep
        // Locked.dat from being deleted. Both are undone here, while mGame still exists, since
        // members are destroyed after TearDown.
        if (mHolder != INVALID_HANDLE_VALUE)
            CloseHandle(mHolder);
        if (!mLocked.empty())
            SetFileAttributesA(mLocked.c_str(), FILE_ATTRIBUTE_NORMAL);
        deleteAppPath(kNascar3Exe);
        deleteAppPath(kLegendsExe);
        RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsKey);
    }

    /// The game with that many good tracks; returns their names.
    Items makeGame(int goodTracks)
    {
        // Call this before start() and once per test: it registers the game's path, and a second
        // call would overwrite mHolder without closing the first handle. The game holds two tracks
        // more than asked for, so tests expect goodTracks + 2 in all.
        Items names;
        for (int i = 0; i < goodTracks; ++i) {
            names.push_back(trackName(i));
            mGame.addTrack(names.back(), goodTrack());
        }
        DatBuilder wreck = n2TrackArchive(samplePalette(3));
        // Sixty-four equal bytes that are no texture: the conversion of this track fails with "Mip
        // not found", and its archive has to stay as it was.
        wreck.add("BAD.MIP", Bytes(64, 0x55));
        mGame.addTrack("Wreck", wreck);
        mLocked = mGame.addTrack("Locked", n2TrackArchive(samplePalette(5)));
        EXPECT_TRUE(SetFileAttributesA(mLocked.c_str(), FILE_ATTRIBUTE_READONLY));
        // Sharing only reading makes any attempt to open the file for writing fail while this
        // handle is open, whatever the user's rights. Reading still works, so the program can list
        // the track and the tests can compare its bytes.
        mHolder = CreateFileA(mLocked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(mHolder, INVALID_HANDLE_VALUE);
        setAppPath(kLegendsExe, mGame.gameDirectory());
        return names;
    }

    /// What a good track's archive holds once converted, converted here.
    FileBytes convertedGoodTrack()
    {
        // Converts in a separate temporary game, so mGame stays untouched. The good tracks all
        // have the same content, so this one result is the expected archive for each of them. It
        // comes from convertTrack itself: the tests check that the window gives the same bytes as
        // that function.
        TempGame copy;
        const std::string archive = copy.addTrack("T000", goodTrack());
        convertTrack(copy.gameDirectory(), "T000", ReferencePalette::nascarLegends());
        return fileBytes(archive);
    }

    // For T000 this is T000.dat in the track's folder; the kept original is the same path with
    // .orig added.
    std::string archive(const std::string& name) const { return mGame.trackFile(name, name + ".dat"); }

    WindowDriver& start()
    {
        // The new driver is built before the assignment destroys an old one, so a test that starts
        // the program twice resets mDriver in between. The returned reference is valid only until
        // then.
        mDriver = std::make_unique<WindowDriver>(program(), kMainTitle);
        return *mDriver;
    }

    /// Ctrl+A in a list: the Tab key walks there from the control that has
    /// the focus.
    void selectAllWithCtrlA(WindowDriver& driver, int list, std::size_t expected)
    {
        driver.pressKey(VK_SHIFT);
        // Focus 0 means that no control has it yet. The wait lasts up to 500 times 10 ms, about
        // five seconds.
        for (int wait = 0; wait < 500 && driver.focus() == 0; ++wait)
            Sleep(10);
        // Keys are handled by another process, so each Tab waits until the focus has left the
        // control it was on; a second Tab sent too early could step past the list. Eight Tabs
        // without reaching it end in the assertion below.
        for (int i = 0; i < 8 && driver.focus() != list; ++i) {
            const int from = driver.focus();
            driver.pressKey(VK_TAB);
            for (int wait = 0; wait < 500 && driver.focus() == from; ++wait)
                Sleep(10);
        }
        // A failed ASSERT leaves only this helper. The test that called it goes on, but is
        // reported as failed.
        ASSERT_EQ(driver.focus(), list);
        driver.pressKey('A', true);
        // The selection also changes some time after the key, so its size is polled until it
        // reaches the expected count or the time is up.
        for (int i = 0; i < 500 && driver.selectedItems(list).size() != expected; ++i)
            Sleep(10);
        ASSERT_EQ(driver.selectedItems(list).size(), expected);
    }

    // Members are destroyed in reverse order, so the game's files outlast the driver.
    TempGame mGame;
    // An empty path here, and INVALID_HANDLE_VALUE below, mean that makeGame wasn't called;
    // TearDown then skips both.
    std::string mLocked;
    HANDLE mHolder = INVALID_HANDLE_VALUE;
    std::unique_ptr<WindowDriver> mDriver;
};

TEST_F(PressTest, ctrlAThenConvertConvertsEveryGoodTrackAndOneBoxNamesEachOtherWithItsReason)
{
    const Items good = makeGame(3);
    // The expected and previous contents are taken before the program starts, so nothing it does
    // can get into them.
    const FileBytes converted = convertedGoodTrack();
    const FileBytes wreckBefore = fileBytes(archive("Wreck"));
    const FileBytes lockedBefore = fileBytes(mLocked);
    WindowDriver& driver = start();
    ASSERT_FALSE(driver.startupModal());
    ASSERT_EQ(driver.items(kLegendsUnconverted), (Items{"Locked", "T000", "T001", "T002", "Wreck"}));
    selectAllWithCtrlA(driver, kLegendsUnconverted, 5);

    // click gives back the message box the press ends with, or nothing if it ends without one;
    // other tests rely on the empty result to show that every selected track converted.
    const auto box = driver.click(kLegendsConvert);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Corvane");
    EXPECT_EQ(box->texts, Items{"Locked: Couldn't write file Locked.dat: Access denied\n"
                                "Wreck: A programming assumption was invalid: Mip not found"});
    EXPECT_EQ(box->buttons, Items{"OK"});
    EXPECT_FALSE(driver.dismiss(*box));

    EXPECT_EQ(driver.items(kLegendsOk), good);
    // Tracks that failed stay in their list and stay selected.
    EXPECT_EQ(driver.items(kLegendsUnconverted), (Items{"Locked", "Wreck"}));
    EXPECT_EQ(driver.selectedItems(kLegendsUnconverted), (Items{"Locked", "Wreck"}));
    EXPECT_EQ(driver.statusPanes().at(0), "Ready");
    for (const std::string& name : good)
        EXPECT_EQ(fileBytes(archive(name)), converted) << name;
    EXPECT_EQ(fileBytes(archive("Wreck")), wreckBefore);
    EXPECT_EQ(fileBytes(mLocked), lockedBefore);
    // Kept by default.
    for (const std::string& name : good)
        EXPECT_EQ(fileBytes(archive(name) + ".orig"), goodTrack().bytes()) << name;
}

/// How the user stops a press: Escape, or a click on Stop.
class PressStopTest : public PressTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PressStopTest, stopEndsThePressAfterTheTrackInProgressAndLeavesNothingHalfDone)
{
    // Enough tracks for the press to be still running when the stop arrives; the check below that
    // fewer than kGood converted proves that it was.
    constexpr int kGood = 60;
    const bool escape = GetParam();
    const Items good = makeGame(kGood);
    const FileBytes original = goodTrack().bytes();
    const FileBytes converted = convertedGoodTrack();
    WindowDriver& driver = start();
    selectAllWithCtrlA(driver, kLegendsUnconverted, kGood + 2);

    driver.clickWithoutWaiting(kLegendsConvert);
    // A few tracks in: the fourth, T002, after Locked, T000 and T001.
    int begun = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (begun < 4 && driver.modals().empty() && std::chrono::steady_clock::now() < deadline) {
        char name[16] = {};
        // "Converting T002: 4 of 62" fills name with T002 and begun with 4. Any other text, such
        // as "Ready", matches fewer than two fields and sets begun back to 0. The width 15 leaves
        // room for the terminator in name.
        if (std::sscanf(driver.statusPanes().at(0).c_str(), "Converting %15[^:]: %d of", name, &begun) != 2)
            begun = 0;
    }
    ASSERT_GE(begun, 4);
    ASSERT_TRUE(driver.modals().empty());

    // Nothing but Stop takes input meanwhile.
    EXPECT_EQ(driver.text(kLegendsConvert), "Stop");
    for (int id : {kNascar3Unconverted, kLegendsUnconverted, kNascar3Ok, kLegendsOk, kNascar3Convert,
                   kLegendsDirectory, kNascar3Directory})
        EXPECT_FALSE(driver.enabled(id)) << id;
    EXPECT_TRUE(driver.enabled(kLegendsConvert));
    // A menu command that comes meanwhile is not taken.
    PostMessageA(driver.mainWindow(), WM_COMMAND, kAppAbout, 0);
    // Gives the posted command time to be handled. Had it been taken, its box would turn up in the
    // checks of open boxes that follow.
    Sleep(100);
    if (escape)
        driver.pressKey(VK_ESCAPE);
    else
        driver.postClick(kLegendsConvert);

    const auto box = driver.finishAction();
    ASSERT_TRUE(box);
    // Wreck comes last in the list and was never begun, so only Locked has a reason to show.
    EXPECT_EQ(box->texts, Items{"Locked: Couldn't write file Locked.dat: Access denied"});
    EXPECT_FALSE(driver.dismiss(*box));
    EXPECT_TRUE(driver.modals().empty());

    const Items ok = driver.items(kLegendsOk);
    const Items unconverted = driver.items(kLegendsUnconverted);
    // With the fourth track begun, T000 and T001 are done, and the stop lets the track in
    // progress, T002, finish: three at least.
    EXPECT_GE(ok.size(), 3u);
    ASSERT_LT(ok.size(), std::size_t(kGood));
    // Every track not converted is still selected: Locked, those not begun, Wreck.
    ASSERT_EQ(unconverted.size() + ok.size(), std::size_t(kGood + 2));
    EXPECT_EQ(driver.selectedItems(kLegendsUnconverted), unconverted);
    EXPECT_EQ(driver.statusPanes().at(0),
              "Stopped: " + std::to_string(ok.size()) + " of " + std::to_string(kGood + 2) + " converted");
    for (std::size_t i = 0; i < good.size(); ++i) {
        const Folder folder = folderOf(mGame.trackDirectory(good[i]));
        const bool isOk = i < ok.size();
        // Tracks convert in list order, so the converted ones are the first names. With five
        // converted, T005 has i = 5 and sits at unconverted[5 - 5 + 1], the place after Locked.
        ASSERT_EQ(isOk ? ok[i] : unconverted[i - ok.size() + 1], good[i]);
        EXPECT_EQ(folder.at(good[i] + ".dat"), isOk ? converted : original) << good[i];
        // The converted ones keep their original and its note; the others hold their archive alone.
        EXPECT_EQ(folder.size(), isOk ? 3u : 1u) << good[i];
    }
    EXPECT_EQ(driver.text(kLegendsConvert), "Convert");
    for (int id : {kLegendsUnconverted, kLegendsOk, kNascar3Convert, kLegendsDirectory})
        EXPECT_TRUE(driver.enabled(id)) << id;
}

TEST_F(PressTest, aDoubleClickOnConvertIsOnePressThatRunsToItsEnd)
{
    constexpr int kGood = 60;
    const Items good = makeGame(kGood);
    WindowDriver& driver = start();
    selectAllWithCtrlA(driver, kLegendsUnconverted, kGood + 2);

    // The mouse's messages of a double-click, as the system queues them.
    const HWND convert = driver.control(kLegendsConvert);
    const LPARAM inside = MAKELPARAM(4, 4);
    // The button reads Stop once the press runs, so a second click taken from these messages would
    // end the press early, or start another after it.
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        PostMessageA(convert, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, inside);

    const auto box = driver.modalWhenItOpens(std::chrono::seconds(90));
    ASSERT_TRUE(box);
    // Wreck, the last track, is named, so the press went through the whole list.
    EXPECT_EQ(box->texts, Items{"Locked: Couldn't write file Locked.dat: Access denied\n"
                                "Wreck: A programming assumption was invalid: Mip not found"});
    driver.dismiss(*box);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The old box has to be gone before the next check, which would otherwise find it and take it
    // for a second one.
    while (IsWindow(box->window) && std::chrono::steady_clock::now() < deadline)
        Sleep(10);
    // No second press, and no Stop: every good track converted, then Ready.
    EXPECT_FALSE(driver.modalWhenItOpens(std::chrono::milliseconds(1000)));
    EXPECT_EQ(driver.items(kLegendsOk), good);
    EXPECT_EQ(driver.statusPanes().at(0), "Ready");
    EXPECT_EQ(driver.text(kLegendsConvert), "Convert");
}

INSTANTIATE_TEST_SUITE_P(EscapeOrClick, PressStopTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "escape" : "clickOnStop"; });

TEST_F(PressTest, aCloseAskedForDuringAPressWaitsUntilItsBoxIsClosed)
{
    constexpr int kGood = 20;
    makeGame(kGood);
    const FileBytes converted = convertedGoodTrack();
    WindowDriver& driver = start();
    selectAllWithCtrlA(driver, kLegendsUnconverted, kGood + 2);
    driver.clickWithoutWaiting(kLegendsConvert);
    // Waits until the status begins with "Converting ", so that the close arrives during the
    // press; an open box ends the wait too.
    while (driver.statusPanes().at(0).rfind("Converting ", 0) != 0 && driver.modals().empty())
        Sleep(1);
    EXPECT_TRUE(driver.sendFromOutside(WM_CLOSE));

    const auto box = driver.finishAction();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->texts, Items{"Locked: Couldn't write file Locked.dat: Access denied\n"
                                "Wreck: A programming assumption was invalid: Mip not found"});
    // Time for a close that didn't wait to take the box or the program down before the two checks.
    Sleep(200);
    EXPECT_TRUE(IsWindow(box->window));
    EXPECT_TRUE(driver.responds());
    driver.dismiss(*box);
    EXPECT_TRUE(driver.hasEnded());
    // The request to close didn't cut the press short: all the good tracks hold converted
    // archives.
    for (int i = 0; i < kGood; ++i)
        EXPECT_EQ(fileBytes(archive(trackName(i))), converted) << i;
}

TEST_F(PressTest, keepOriginalsThenRestoreOriginalsGivesBackEveryFileByteForByte)
{
    const Items good = makeGame(3);
    // Converted before, by another tool: it keeps no original.
    mGame.addTrack("Oval", conformingTrack());
    std::map<std::string, Folder> before;
    for (const std::string& name : good)
        before[name] = folderOf(mGame.trackDirectory(name));
    WindowDriver& driver = start();
    ASSERT_EQ(driver.items(kLegendsOk), Items{"Oval"});
    // Each call adds to the selection, so the one click below converts all three.
    for (const std::string& name : good)
        ASSERT_TRUE(driver.select(kLegendsUnconverted, name));
    EXPECT_FALSE(driver.click(kLegendsConvert));
    ASSERT_EQ(driver.items(kLegendsOk), (Items{"Oval", "T000", "T001", "T002"}));

    selectAllWithCtrlA(driver, kLegendsOk, 4);
    const auto confirmation = driver.command(kRestoreOriginals);
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->title, "Corvane");
    // Oval is selected too but has no original, so the question leaves it out and only the result
    // names it.
    EXPECT_EQ(confirmation->texts, Items{std::string(kConfirmation) + "\nT000\nT001\nT002"});
    EXPECT_EQ(confirmation->buttons, (Items{"&Yes", "&No"}));
    const auto result = driver.answer(*confirmation, IDYES);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->texts, Items{"Restored 3 of 4 tracks.\nOval: no backup"});
    EXPECT_FALSE(driver.dismiss(*result));

    EXPECT_EQ(driver.items(kLegendsOk), Items{"Oval"});
    EXPECT_EQ(driver.selectedItems(kLegendsOk), Items{"Oval"});
    EXPECT_EQ(driver.items(kLegendsUnconverted), (Items{"Locked", "T000", "T001", "T002", "Wreck"}));
    EXPECT_EQ(driver.statusPanes().at(0), "Restored 3 of 4 tracks.");
    // Whole folders are compared, so the kept original and its note must be gone as well, not just
    // the archive put back.
    for (const std::string& name : good)
        EXPECT_EQ(folderOf(mGame.trackDirectory(name)), before[name]) << name;

    // No is no.
    ASSERT_TRUE(driver.select(kLegendsUnconverted, "T000"));
    EXPECT_FALSE(driver.click(kLegendsConvert));
    ASSERT_TRUE(driver.select(kLegendsOk, "T000"));
    // Oval is still selected from the first restore; false takes it out, so that the question
    // names T000 alone.
    ASSERT_TRUE(driver.select(kLegendsOk, "Oval", false));
    const Folder converted = folderOf(mGame.trackDirectory("T000"));
    const auto question = driver.command(kRestoreOriginals);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->texts, Items{std::string(kConfirmation) + "\nT000"});
    EXPECT_FALSE(driver.answer(*question, IDNO));
    EXPECT_EQ(folderOf(mGame.trackDirectory("T000")), converted);
    EXPECT_EQ(driver.items(kLegendsOk), (Items{"Oval", "T000"}));
}

TEST_F(PressTest, restoreOriginalsWithNothingSelectedSaysSo)
{
    // No game is made here: the command has to answer even when the lists hold nothing.
    WindowDriver& driver = start();
    const auto box = driver.command(kRestoreOriginals);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->texts, Items{"No tracks are currently selected in the OK lists."});
    EXPECT_FALSE(driver.dismiss(*box));
}

TEST_F(PressTest, keepOriginalsIsRememberedForTheUserAndOffConvertsWithoutBackups)
{
    const Items good = makeGame(2);
    {
        WindowDriver& driver = start();
        // Nothing is stored until the menu item is used. Its first use then writes 0, since the
        // setting starts out on.
        EXPECT_EQ(keepOriginalsValue(), -1);
        EXPECT_FALSE(driver.command(kKeepOriginals));
        EXPECT_EQ(keepOriginalsValue(), 0);
        // Ends the first window, so that the one started next can know the setting only from what
        // was stored.
        mDriver.reset();
    }
    WindowDriver& driver = start();
    ASSERT_TRUE(driver.select(kLegendsUnconverted, "T000"));
    EXPECT_FALSE(driver.click(kLegendsConvert));
    // One file is the archive alone, with neither an original nor a note beside it.
    EXPECT_EQ(folderOf(mGame.trackDirectory("T000")).size(), 1u);

    EXPECT_FALSE(driver.command(kKeepOriginals));
    EXPECT_EQ(keepOriginalsValue(), 1);
    ASSERT_TRUE(driver.select(kLegendsUnconverted, "T001"));
    EXPECT_FALSE(driver.click(kLegendsConvert));
    EXPECT_EQ(fileBytes(archive("T001") + ".orig"), goodTrack().bytes());
}

TEST_F(PressTest, theCommandLineRestoresWhatTheWindowConvertedAndTheWindowWhatTheCommandLineConverted)
{
    const Items good = makeGame(2);
    const Folder t000 = folderOf(mGame.trackDirectory("T000"));
    const Folder t001 = folderOf(mGame.trackDirectory("T001"));
    // T001 by the command line first.
    const CliRun convert = runCli("convert --game legends --dir \"" + mGame.gameDirectory() + "\" --backup T001");
    EXPECT_EQ(convert.out, "converted T001\n");
    EXPECT_EQ(convert.status, 0u);
    // A track author's update copied over it since, which the restore undoes too.
    conformingTrack().writeTo(archive("T001"));

    WindowDriver& driver = start();
    ASSERT_EQ(driver.items(kLegendsOk), Items{"T001"});
    ASSERT_TRUE(driver.select(kLegendsUnconverted, "T000"));
    EXPECT_FALSE(driver.click(kLegendsConvert));
    ASSERT_EQ(driver.items(kLegendsOk), (Items{"T000", "T001"}));

    ASSERT_TRUE(driver.select(kLegendsOk, "T001"));
    const auto confirmation = driver.command(kRestoreOriginals);
    ASSERT_TRUE(confirmation);
    const auto result = driver.answer(*confirmation, IDYES);
    ASSERT_TRUE(result);
    // One selected track gives the singular "track"; T000, just converted, is not part of the
    // selection.
    EXPECT_EQ(result->texts, Items{"Restored 1 of 1 track.\nT001: replaced later changes"});
    EXPECT_FALSE(driver.dismiss(*result));
    EXPECT_EQ(folderOf(mGame.trackDirectory("T001")), t001);
    EXPECT_EQ(driver.items(kLegendsUnconverted), (Items{"Locked", "T001", "Wreck"}));

    const CliRun restore = runCli("restore --game legends --dir \"" + mGame.gameDirectory() + "\" --all");
    // T001 used up its original in the window's restore, so --all finds only T000 to put back.
    EXPECT_EQ(restore.out, "restored T000\n");
    EXPECT_EQ(restore.status, 0u);
    EXPECT_EQ(folderOf(mGame.trackDirectory("T000")), t000);
}

} // namespace
