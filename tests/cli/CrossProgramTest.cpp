// Two programs converting one track at once: the native program and a
// Windows one under Wine, each held in the middle of its conversion in turn.
// Windows build only, where Wine runs both.
#if defined(_WIN32) && defined(CORVANE_NATIVE_CONVERSION_HOLDER)

#include "platform/DirectoryEnumeration.h"
#include "platform/PathSeparator.h"
#include "platform/TrackLock.h"
#include "tests/app/SampleTrackFiles.h"
#include "tests/cli/ProgramRun.h"
#include "tests/fixtures/TempGame.h"
#include "tests/fixtures/TrackFolderNames.h"
#include "tests/fixtures/WineUnix.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace sampletrack;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

/// Large enough that a conversion takes a while.
DatBuilder bigArchive(bool converted)
{
    // Builds the unconverted input or the expected result, depending on the flag. Both carry the
    // same entries and filler, so the converted form can be compared byte for byte with the file a
    // conversion leaves.
    DatBuilder dat = sampleArchive(converted);
    for (int i = 0; i < 8; ++i) {
        Bytes big = fenceMip(converted);
        // Each entry grows by 262144 bytes of value 7, about 2 MiB over the eight.
        big.resize(big.size() + (1 << 18), 7);
        dat.add("BIG" + std::to_string(i) + ".MIP", big);
    }
    return dat;
}

/// Polls for path to exist, for at most thirty seconds.
bool appears(const std::string& path)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::error_code error;
    // The error_code overload doesn't throw; a failed query counts as absent and is retried until
    // the deadline.
    while (!fs::exists(path, error)) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class CrossProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test sees a game without
        // its track.
        if (!underWine())
            GTEST_SKIP() << "runs a native program beside a Windows one";
        mGame.addTrack("oval", bigArchive(false));
        mGame.addLooseFile("oval", "fence.mip", fenceMip(false));
        // Kept out of the oval folder, whose exact contents the tests compare.
        mSignal = joinPath(mGame.root(), "held");
    }

    void expectConvertedOnce()
    {
        // Exact bytes catch a track left half converted, and ElementsAre rejects extra names, so a
        // leftover corvane.pending or oval.dat.corvane-new fails too.
        EXPECT_EQ(readFileBytes(mGame.trackFile("oval", "oval.dat")), bigArchive(true).bytes());
        EXPECT_EQ(readFileBytes(mGame.trackFile("oval", "fence.mip")), fenceMip(true));
        EXPECT_THAT(trackFolderNames(mGame.trackDirectory("oval")), ElementsAre("fence.mip", "oval.dat"));
    }

    TempGame mGame;
    // The holder creates this file once it is midway; the test deletes it to let the conversion go
    // on.
    std::string mSignal;
};

TEST_F(CrossProgramTest, theWindowsProgramWaitsForANativeConversionHeldMidwayAndFindsTheTrackConverted)
{
    StartedProgram native(CORVANE_NATIVE_CONVERSION_HOLDER,
        {unixPathOf(mGame.gameDirectory()), "oval", unixPathOf(mSignal)});
    ASSERT_TRUE(native.started());
    // The ASSERTs return early on failure, so they come before the thread exists: destroying a
    // joinable std::thread would terminate the process.
    ASSERT_TRUE(appears(mSignal));
    ProgramRun windows;
    // The thread writes windows by reference, so it may be read only after join.
    std::thread convert([&] { windows = runCorvane({"convert", "--game", "nr3", "--dir", mGame.gameDirectory(), "oval"}); });
    // It waits for the lock, undoing nothing meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The old oval.dat still stands beside its replacement; a waiting program that rolled back the
    // pending work would change this list.
    EXPECT_THAT(trackFolderNames(mGame.trackDirectory("oval")),
        ElementsAre("corvane.pending", "fence.mip", "oval.dat", "oval.dat.corvane-new"));
    // Must precede the wait, since the holder stays midway while the file exists.
    fs::remove(mSignal);
    EXPECT_EQ(native.wait(30000), 0);
    convert.join();
    EXPECT_EQ(linesOf(windows.out), (std::vector<std::string>{"skipped oval: already conforms"}));
    expectConvertedOnce();
}

TEST_F(CrossProgramTest, theNativeProgramWaitsForAWindowsConversionHeldMidwayAndFindsTheTrackConverted)
{
    // Roles swapped: the Windows holder takes the paths as they are, the native program needs them
    // translated.
    StartedProgram windows(CORVANE_CONVERSION_HOLDER, {mGame.gameDirectory(), "oval", mSignal});
    ASSERT_TRUE(windows.started());
    ASSERT_TRUE(appears(mSignal));
    // Starts at a value the final check rejects.
    int native = -1;
    std::thread convert([&] { native = runProgram(CORVANE_NATIVE_CONVERSION_HOLDER, {unixPathOf(mGame.gameDirectory()), "oval"}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_THAT(trackFolderNames(mGame.trackDirectory("oval")),
        ElementsAre("corvane.pending", "fence.mip", "oval.dat", "oval.dat.corvane-new"));
    fs::remove(mSignal);
    EXPECT_EQ(windows.wait(30000), 0);
    convert.join();
    // 1: the track already conformed when it had the lock.
    EXPECT_EQ(native, 1);
    expectConvertedOnce();
}

TEST_F(CrossProgramTest, aWindowsListDuringANativeConversionShowsTheTrackBusyAndUndoesNothing)
{
    // A free track shows that one busy track doesn't stop the listing of others.
    mGame.addTrack("other", sampleArchive(false));
    StartedProgram native(CORVANE_NATIVE_CONVERSION_HOLDER,
        {unixPathOf(mGame.gameDirectory()), "oval", unixPathOf(mSignal)});
    ASSERT_TRUE(native.started());
    ASSERT_TRUE(appears(mSignal));
    // Runs on the test's own thread: list has to return while the conversion is still held,
    // because the signal is deleted only afterwards.
    const ProgramRun listed = runCorvane({"list", "--game", "nr3", "--dir", mGame.gameDirectory()});
    EXPECT_EQ(linesOf(listed.out),
        (std::vector<std::string>{"Unconverted  other", "Error        oval: being converted by another program"}));
    EXPECT_THAT(trackFolderNames(mGame.trackDirectory("oval")),
        ElementsAre("corvane.pending", "fence.mip", "oval.dat", "oval.dat.corvane-new"));
    fs::remove(mSignal);
    EXPECT_EQ(native.wait(30000), 0);
    // The held conversion must still finish normally after being listed.
    expectConvertedOnce();
}

} // namespace

#endif
