/*
 * Looks up a program's App Paths directory in a Wine prefix that the fixture builds on disk for
 * each test. A test writes system.reg with the keys it needs, read() hands the prefix to
 * wineAppPath, and the answer is compared with a host path under the linked drive. The last test
 * calls appPath instead, which finds the prefix through the environment, so it has to put the
 * variables back.
 */
#ifndef _WIN32

#include "platform/AppPaths.h"
#include "platform/posix/WineAppPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kNr3 = "NASCAR Racing 3.exe";

/// The native App Paths key of NASCAR Racing 3 as system.reg writes it.
std::string keyLine()
{
    // Each backslash of the key name is doubled in system.reg and doubled again in the C++
    // literal, so four stand for one.
    return "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\NASCAR Racing 3.exe] 1700000000\n";
}

/// A Wine prefix of the test's own: system.reg, drive_c and dosdevices links.
class WineAppPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char name[] = "/tmp/corvane-wine-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        mPrefix = name;
        fs::create_directories(mPrefix / "drive_c" / "Sierra" / "NASCAR3");
        fs::create_directories(mPrefix / "dosdevices");
        // The target is relative to the link's own directory, dosdevices, and so leads to the
        // drive_c beside it.
        fs::create_directory_symlink("../drive_c", mPrefix / "dosdevices" / "c:");
        fs::create_directories(mPrefix / "elsewhere" / "Games");
        // D: leads outside drive_c, so a translation that ignored the links and took drive_c for
        // every letter would fail.
        fs::create_directory_symlink(mPrefix / "elsewhere", mPrefix / "dosdevices" / "d:");
    }

    void TearDown() override { fs::remove_all(mPrefix); }

    void writeRegistry(const std::string& body)
    {
        // Opening truncates the file, so a second call in a test replaces the registry. The
        // temporary stream closes at the end of the statement, before anything reads it.
        std::ofstream(mPrefix / "system.reg", std::ios::binary)
            << "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n" << body;
    }

    std::string read(const std::string& exeName = kNr3) { return wineAppPath(mPrefix.string(), exeName); }

    // Only drive_c is made canonical: fs::canonical throws on a path that does not exist, and some
    // tests expect such a directory.
    std::string inDriveC(const std::string& relative) const { return (fs::canonical(mPrefix / "drive_c") / relative).string(); }

    fs::path mPrefix;
};

TEST_F(WineAppPathTest, nativeKeyValueIsTranslatedThroughTheDriveLink)
{
    // The other program's key comes first, with a time line and a default value before its Path,
    // so the reader has to pass over all of these.
    writeRegistry("[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\NASCAR Legends.exe] 1700000000\n"
                  "#time=1d9a0b0c0d0e0f0\n"
                  "@=\"C:\\\\Papyrus\\\\Legends\\\\legends.exe\"\n"
                  "\"Path\"=\"D:\\\\Games\"\n\n"
                  "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\NASCAR Racing 3.exe] 1700000000\n"
                    "\"Path\"=\"C:\\\\Sierra\\\\NASCAR3\"\n");
    EXPECT_EQ(read(), inDriveC("Sierra/NASCAR3"));
    EXPECT_EQ(read("NASCAR Legends.exe"), (fs::canonical(mPrefix / "elsewhere") / "Games").string());
}

TEST_F(WineAppPathTest, thirtyTwoBitKeyWinsOverTheNativeOne)
{
    // The native key's directory exists too, so the result shows which key wins and not a fallback
    // from a missing directory.
    fs::create_directories(mPrefix / "drive_c" / "Native");
    writeRegistry(keyLine() + "\"Path\"=\"C:\\\\Native\"\n\n"
                  + "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\NASCAR Racing 3.exe] 1\n"
                    "\"Path\"=\"C:\\\\Sierra\\\\NASCAR3\"\n");
    EXPECT_EQ(read(), inDriveC("Sierra/NASCAR3"));
}

TEST_F(WineAppPathTest, nativeKeyIsReadWhenTheThirtyTwoBitKeyHasNoPath)
{
    writeRegistry("[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\NASCAR Racing 3.exe] 1\n"
                  "@=\"C:\\\\x.exe\"\n\n"
                  + keyLine() + "\"Path\"=\"C:\\\\Sierra\\\\NASCAR3\"\n");
    EXPECT_EQ(read(), inDriveC("Sierra/NASCAR3"));
}

TEST_F(WineAppPathTest, keyValueAndPathComponentsIgnoreLetterCase)
{
    // The value also ends in a backslash. The result has none and takes the spelling found on
    // disk.
    writeRegistry("[SOFTWARE\\\\microsoft\\\\Windows\\\\CurrentVersion\\\\APP PATHS\\\\nascar racing 3.EXE] 1\n"
                  "\"PATH\"=\"c:\\\\SIERRA\\\\nascar3\\\\\"\n");
    EXPECT_EQ(read(), inDriveC("Sierra/NASCAR3"));
}

TEST_F(WineAppPathTest, escapesAreDecodedAndNonAsciiBecomesUtf8)
{
    // \x00e9 and \xe9 both give U+00E9, the bytes c3 a9 in UTF-8. The str(2) form is read like a
    // plain string.
    writeRegistry(keyLine() + "\"Path\"=str(2):\"C:\\\\Jeux \\\"NR3\\\" \\x00e9t\\xe9\"\n");
    EXPECT_EQ(read(), inDriveC("Jeux \"NR3\" \xc3\xa9t\xc3\xa9"));
}

TEST_F(WineAppPathTest, valueMustFitTheBufferWithItsTerminatingZero)
{
    const std::string fits = "C:\\" + std::string(252, 'a');
    writeRegistry(keyLine() + "\"Path\"=\"C:\\\\" + std::string(252, 'a') + "\"\n");
    ASSERT_EQ(fits.size(), 255u);
    EXPECT_EQ(read(), inDriveC(std::string(252, 'a')));
    writeRegistry(keyLine() + "\"Path\"=\"C:\\\\" + std::string(253, 'a') + "\"\n");
    EXPECT_EQ(read(), "");
}

TEST_F(WineAppPathTest, embeddedZeroEndsTheText)
{
    // The file holds a backslash and a 0 before junk, the escape for a zero character.
    writeRegistry(keyLine() + "\"Path\"=\"C:\\\\Sierra\\\\NASCAR3\\0junk\"\n");
    EXPECT_EQ(read(), inDriveC("Sierra/NASCAR3"));
}

TEST_F(WineAppPathTest, dotDotStopsAtTheRootOfTheDrive)
{
    writeRegistry(keyLine() + "\"Path\"=\"C:\\\\..\\\\..\\\\Sierra\\\\.\\\\NASCAR3\"\n");
    EXPECT_EQ(read(), inDriveC("Sierra/NASCAR3"));
}

TEST_F(WineAppPathTest, unknownDirectoryKeepsItsSpelling)
{
    writeRegistry(keyLine() + "\"Path\"=\"C:\\\\Missing\\\\Dir\"\n");
    EXPECT_EQ(read(), inDriveC("Missing/Dir"));
}

TEST_F(WineAppPathTest, nothingIsFoundWithoutEveryPiece)
{
    // A value that would be found under the right key, so in the cases that use it only the key is
    // to blame.
    const std::string value = "\"Path\"=\"C:\\\\Sierra\\\\NASCAR3\"\n";
    struct Case {
        const char* what;
        std::string registry;
    };
    const Case cases[] = {
        {"no key", "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Other.exe] 1\n" + value},
        {"longer key name", "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\NASCAR Racing 3.exe\\\\Sub] 1\n" + value},
        {"value in the next key", keyLine() + "@=\"x\"\n\n[Software\\\\Other] 1\n" + value},
        {"other value name", keyLine() + "\"Paths\"=\"C:\\\\Sierra\"\n"},
        {"not a string", keyLine() + "\"Path\"=dword:00000001\n"},
        {"unterminated string (hex)", keyLine() + "\"Path\"=hex(1):43,00,3a,00\n"},
        {"unclosed quote", keyLine() + "\"Path\"=\"C:\\\\Sierra\n"},
        {"no drive letter", keyLine() + "\"Path\"=\"\\\\\\\\server\\\\share\"\n"},
        {"drive without link", keyLine() + "\"Path\"=\"E:\\\\Games\"\n"},
    };
    for (const Case& c : cases) {
        writeRegistry(c.registry);
        EXPECT_EQ(read(), "") << c.what;
    }
}

TEST_F(WineAppPathTest, missingPrefixGivesNoDirectory)
{
    EXPECT_EQ(wineAppPath((mPrefix / "none").string(), kNr3), "");
    EXPECT_EQ(read(), ""); // the prefix without system.reg
}

TEST_F(WineAppPathTest, appPathReadsWineprefixElseHomeWine)
{
    writeRegistry(keyLine() + "\"Path\"=\"C:\\\\Sierra\\\\NASCAR3\"\n");
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Later only compared with null, to tell an unset variable from an empty one. The text is
    // copied because setenv may invalidate the pointer.
    const char* savedPrefix = std::getenv("WINEPREFIX");
    const std::string savedPrefixText = savedPrefix ? savedPrefix : "";

    setenv("WINEPREFIX", mPrefix.c_str(), 1);
    EXPECT_EQ(appPath(kNr3), inDriveC("Sierra/NASCAR3"));

    const fs::path home = mPrefix / "home";
    fs::create_directories(home);
    fs::create_directory_symlink(mPrefix, home / ".wine");
    setenv("HOME", home.c_str(), 1);
    // An empty WINEPREFIX counts as unset: both this call and the one after unsetenv go to .wine
    // under HOME.
    setenv("WINEPREFIX", "", 1);
    EXPECT_EQ(appPath(kNr3), inDriveC("Sierra/NASCAR3"));
    unsetenv("WINEPREFIX");
    EXPECT_EQ(appPath(kNr3), inDriveC("Sierra/NASCAR3"));
    EXPECT_EQ(appPath("NASCAR Legends.exe"), "");

    setenv("HOME", savedHome.c_str(), 1);
    // WINEPREFIX is unset by now, so it needs restoring only if it was set before.
    if (savedPrefix)
        setenv("WINEPREFIX", savedPrefixText.c_str(), 1);
}

} // namespace

#endif
