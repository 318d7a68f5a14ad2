/*
 * Checks that a track folder's lock admits one holder at a time, whether the rivals are threads,
 * processes or, under Wine, programs of the other system, and that something other than a regular
 * file under the lock file's name is refused with a reason. attempt turns one try into a string
 * that the tests compare. Holders that run beside a test first announce that they hold the lock,
 * through a flag, a byte in a pipe or a signal file, so that no try comes too early. Removing the
 * signal file tells its holder to let go. Much of the rest is chosen by platform.
 */
#include "platform/TrackLock.h"

#include "platform/PathSeparator.h"
#include "tests/fixtures/ChildProcess.h"
#include "tests/fixtures/PermissionCase.h"
#include "tests/fixtures/TemporaryDirectory.h"
#include "tests/fixtures/Unprivileged.h"
#include "tests/fixtures/WineUnix.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

/// Puts a waiting in force for one test.
class WaitingForTest {
public:
    // setWaiting hands back the waiting it replaces, and the destructor puts that back. Two of
    // these alive at once must therefore end in reverse order, as nested scopes do.
    WaitingForTest(milliseconds limit, milliseconds pause) : mWas(TrackLock::setWaiting({limit, pause})) {}
    ~WaitingForTest() { TrackLock::setWaiting(mWas); }

private:
    TrackLock::Waiting mWas;
};

/// What one try at the lock meets: "taken", "busy", or the system's reason.
std::string attempt(const std::string& directory, TrackLock::Wait wait = TrackLock::Wait::Never)
{
    // The lock lives only inside this block, so "taken" also means that it has been let go again
    // by the time the caller sees the result. A test can try repeatedly without keeping itself
    // out.
    try {
        const TrackLock lock(directory, wait);
        return "taken";
    } catch (const TrackLock::Busy&) {
        return "busy";
    } catch (const std::system_error& e) {
        return e.code().message();
    }
}

/// Polls for path to exist, for at most ten seconds.
bool appears(const std::string& path)
{
    const auto until = Clock::now() + std::chrono::seconds(10);
    // With an error code, a lookup that fails counts as "not there yet" and the polling goes on,
    // where the other overload would throw.
    std::error_code error;
    while (!fs::exists(path, error)) {
        if (Clock::now() >= until)
            return false;
        std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
}

class TrackLockTest : public testing::Test {
protected:
    std::string lockFile() const { return mFolder.pathOf(TrackLock::kLockFileName); }

    TemporaryDirectory mFolder;
};

TEST_F(TrackLockTest, aSecondTakerIsBusyUntilTheFirstLetsGo)
{
    {
        // The inner scope ends this lock before the last check, which needs the folder free again.
        const TrackLock first(mFolder.path(), TrackLock::Wait::Never);
        try {
            const TrackLock second(mFolder.path(), TrackLock::Wait::Never);
            ADD_FAILURE() << "a second lock was taken";
        } catch (const TrackLock::Busy& e) {
            EXPECT_STREQ(e.what(), "being converted by another program");
        }
    }
    EXPECT_EQ(attempt(mFolder.path()), "taken");
}

TEST_F(TrackLockTest, aBoundedWaitEndsBusyOnceItsLimitHasPassedAndNeverDoesNotWait)
{
    // The 300 ms limit serves both checks: the bounded try must last at least that long, and the
    // try that never waits must end sooner.
    const WaitingForTest waiting(milliseconds(300), milliseconds(10));
    const TrackLock holder(mFolder.path(), TrackLock::Wait::Never);
    auto start = Clock::now();
    EXPECT_EQ(attempt(mFolder.path(), TrackLock::Wait::Bounded), "busy");
    EXPECT_GE(Clock::now() - start, milliseconds(300));
    start = Clock::now();
    EXPECT_EQ(attempt(mFolder.path(), TrackLock::Wait::Never), "busy");
    EXPECT_LT(Clock::now() - start, milliseconds(300));
}

TEST_F(TrackLockTest, aBoundedWaitTakesTheLockOnceTheHolderLetsGo)
{
    // The limit is far above the 150 ms for which the holder sleeps, so a slow machine does not
    // turn the expected "taken" into "busy".
    const WaitingForTest waiting(milliseconds(10000), milliseconds(5));
    std::atomic<bool> held{false};
    std::atomic<bool> released{false};
    std::thread holder([&] {
        const TrackLock lock(mFolder.path(), TrackLock::Wait::Never);
        held = true;
        std::this_thread::sleep_for(milliseconds(150));
        // Set while the lock is still held, as lock is destroyed only at the end of the thread's
        // function. Whoever takes the lock afterwards must therefore find released true.
        released = true;
    });
    // Without this wait the main thread might take the lock first, and the holder's own try, which
    // never waits, would throw in its thread.
    while (!held)
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_EQ(attempt(mFolder.path(), TrackLock::Wait::Bounded), "taken");
    EXPECT_TRUE(released);
    holder.join();
}

TEST_F(TrackLockTest, theLockFileIsMadeByTheFirstTakerAndStaysEmpty)
{
    EXPECT_FALSE(fs::exists(lockFile()));
    EXPECT_EQ(attempt(mFolder.path()), "taken");
    // symlink_status looks at the name itself, so a link to a regular file would not pass for one.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(lockFile())));
    EXPECT_EQ(fs::file_size(lockFile()), 0u);
    // Taken again through the file that stayed.
    EXPECT_EQ(attempt(mFolder.path()), "taken");
    EXPECT_EQ(fs::file_size(lockFile()), 0u);
}

TEST_F(TrackLockTest, aDirectoryUnderTheLocksNameIsRefusedAndLeftAlone)
{
    // The directory is given a file, so that clearing it away to make room for a lock file would
    // show below.
    fs::create_directory(lockFile());
    mFolder.writeFile(joinPath(TrackLock::kLockFileName, "inside"), {1, 2});
    EXPECT_EQ(attempt(mFolder.path()), "Is a directory, not a regular file");
    // Waiting cannot help against a wrong kind of file, so the bounded try must give the reason
    // too and not "busy".
    EXPECT_EQ(attempt(mFolder.path(), TrackLock::Wait::Bounded), "Is a directory, not a regular file");
    EXPECT_EQ(mFolder.readFile(joinPath(TrackLock::kLockFileName, "inside")), (std::vector<unsigned char>{1, 2}));
}

#ifndef _WIN32

/// Waits for a child for at most ten seconds; its exit status, or -1 when
/// a signal ended it.
int exitStatusOf(pid_t child)
{
    const int status = waitForChild(child, std::chrono::seconds(10));
    return status >= 128 ? -1 : status;
}

TEST_F(TrackLockTest, anotherProcessHoldingTheLockMakesTakersBusyUntilItDies)
{
    // The child writes a byte into the pipe once it holds the lock, and the parent's read blocks
    // until then.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // Ends the child if the parent never gets as far as killing it; the pause below has no
        // limit of its own.
        alarm(30);
        const TrackLock lock(mFolder.path(), TrackLock::Wait::Never);
        const char byte = 'h';
        (void)!write(ready[1], &byte, 1);
        pause();
        _exit(0);
    }
    // The parent must close its copy of the writing end before it reads. Otherwise a child that
    // died before writing would leave the read waiting forever instead of returning 0.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    {
        // Shortens the bounded try, which has to run out its whole limit while the child holds on.
        const WaitingForTest waiting(milliseconds(100), milliseconds(5));
        EXPECT_EQ(attempt(mFolder.path()), "busy");
        EXPECT_EQ(attempt(mFolder.path(), TrackLock::Wait::Bounded), "busy");
    }
    // A holder that crashes lets go.
    kill(holder, SIGKILL);
    // Waiting for the child before the next try makes sure that it has ended and its files are
    // closed. The -1 shows that the signal ended it, not the exit after pause.
    EXPECT_EQ(exitStatusOf(holder), -1);
    EXPECT_EQ(attempt(mFolder.path()), "taken");

    // And the other way round: this process holds, a child is refused.
    const TrackLock lock(mFolder.path(), TrackLock::Wait::Never);
    const pid_t taker = fork();
    ASSERT_GE(taker, 0);
    if (taker == 0) {
        alarm(30);
        // _exit leaves without running destructors, so the child does not remove the temporary
        // directory or let go of the lock object it inherited from the parent. 3 stands for
        // "busy", a status that a child failing in another way is unlikely to give.
        _exit(attempt(mFolder.path()) == "busy" ? 3 : 0);
    }
    EXPECT_EQ(exitStatusOf(taker), 3);
}

TEST_F(TrackLockTest, linksUnderTheLocksNameAreRefusedAndWhatTheyLeadToIsUntouched)
{
    // Two levels deep, because a relative link is followed from the folder it lies in: from
    // tracks/oval, "../../outside.doc" leads to outside.doc at the top of the temporary directory.
    const std::string track = mFolder.makeDirectory(joinPath("tracks", "oval"));
    mFolder.writeFile("outside.doc", {'t', 'h', 'e', 's', 'i', 's'});
    mFolder.writeFile(joinPath(joinPath("tracks", "oval"), "oval.dat"), {7, 7});
    const struct {
        const char* what;
        const char* target;
    } cases[] = {
        {"a link to a file outside", "../../outside.doc"},
        {"a link to nothing outside", "../../nothere.doc"},
        {"a link to a file of the track", "oval.dat"},
        {"a link to the folder above", ".."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string link = joinPath(track, TrackLock::kLockFileName);
        fs::create_symlink(c.target, link);
        EXPECT_EQ(attempt(track), "Is a link, which Corvane does not follow");
        EXPECT_EQ(attempt(track, TrackLock::Wait::Bounded), "Is a link, which Corvane does not follow");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.target);
        // Removes the link and not its target, and frees the name for the next case.
        fs::remove(link);
    }
    EXPECT_EQ(mFolder.readFile("outside.doc"), (std::vector<unsigned char>{'t', 'h', 'e', 's', 'i', 's'}));
    // Opening a link to nothing with leave to create would make the file it points to, so its
    // absence shows that the link was not followed.
    EXPECT_FALSE(fs::exists(mFolder.pathOf("nothere.doc")));
    EXPECT_EQ(mFolder.readFile(joinPath(joinPath("tracks", "oval"), "oval.dat")), (std::vector<unsigned char>{7, 7}));
    // The link to ".." leads to tracks, where a followed link could have left a lock file.
    EXPECT_FALSE(fs::exists(mFolder.pathOf(joinPath("tracks", TrackLock::kLockFileName))));
}

TEST_F(TrackLockTest, aFifoASocketOrADeviceUnderTheLocksNameIsRefusedWithoutWaiting)
{
    const std::string path = lockFile();
    const struct {
        const char* what;
        // Puts the special file under the lock file's name and tells whether that worked.
        std::function<bool()> make;
        const char* reason;
    } cases[] = {
        {"a FIFO", [&] { return mkfifo(path.c_str(), 0666) == 0; }, "Is a FIFO, not a regular file"},
        {"a socket", [&] {
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // The address starts out zeroed and at most all but one byte is copied, so the name
             // stays terminated. A longer path would be cut short; the size check below then makes
             // the case count as one that cannot be made, instead of binding another name.
             path.copy(address.sun_path, sizeof address.sun_path - 1);
             const bool bound = path.size() < sizeof address.sun_path && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             // Closing the socket leaves its name in the folder, and that name is what the lock
             // meets.
             close(fd);
             return bound;
         }, "Is a socket, not a regular file"},
        // Only root may make a device: /dev/null's numbers.
        {"a device", [&] { return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }, "Is a device, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.make()) {
            // A device needs root; CI runs as root and checks every case.
            if (std::getenv("CI") != nullptr)
                ADD_FAILURE() << "cannot make " << c.what << " here";
            continue;
        }
        // In a child, so that an open that waits for a writer ends the test instead of hanging it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);
            _exit(attempt(mFolder.path()) == c.reason ? 0 : 1);
        }
        EXPECT_EQ(exitStatusOf(child), 0);
        EXPECT_EQ(attempt(mFolder.path()), c.reason);
        struct stat status;
        // lstat does not open the file or follow a link. It must still be there and not have been
        // replaced by a regular file.
        ASSERT_EQ(lstat(path.c_str(), &status), 0);
        EXPECT_FALSE(S_ISREG(status.st_mode));
        fs::remove(path);
    }
}

TEST_F(TrackLockTest, aLockFileThisUserMayNotWriteIsLockedForReadingWhichStillExcludesEveryOtherHolder)
{
    if (!unprivilegedWritesAreChecked())
        CORVANE_CANNOT_SET_UP("file permissions are not enforced here");
    mFolder.writeFile(TrackLock::kLockFileName, {});
    giveToUnprivilegedUser(mFolder.path());
    // The write permission is taken from the owner as well, so the unprivileged user can open the
    // file only for reading, whoever owns it.
    fs::permissions(lockFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        // Held by this process, which may write the file. The unprivileged try, limited to
        // reading, must still notice it.
        const TrackLock writer(mFolder.path(), TrackLock::Wait::Never);
        EXPECT_EQ(runUnprivileged([&] { return attempt(mFolder.path()); }), "busy");
    }
    EXPECT_EQ(runUnprivileged([&] { return attempt(mFolder.path()); }), "taken");

    // The reader holds while this process, which may write the file, tries,
    // and while another that may only read it tries.
    const std::string signal = mFolder.pathOf("held");
    std::string seen;
    std::thread reader([&] {
        seen = runUnprivileged([&] {
            const TrackLock lock(mFolder.path(), TrackLock::Wait::Never);
            std::ofstream(signal) << "held";
            // A limit on the hold, so that the reader ends even if the test never removes the
            // file.
            const auto until = Clock::now() + std::chrono::seconds(10);
            while (fs::exists(signal) && Clock::now() < until)
                std::this_thread::sleep_for(milliseconds(5));
            return std::string("held");
        });
    });
    EXPECT_TRUE(appears(signal));
    EXPECT_EQ(attempt(mFolder.path()), "busy");
    // An ordinary shared lock would let a second reader in beside the first. "busy" shows that
    // holders who may only read exclude each other too.
    EXPECT_EQ(runUnprivileged([&] { return attempt(mFolder.path()); }), "busy");
    fs::remove(signal);
    // seen is written by the thread, so it may be read only after the join, which also makes sure
    // that the lock is free for the last try.
    reader.join();
    EXPECT_EQ(seen, "held");
    EXPECT_EQ(attempt(mFolder.path()), "taken");
}

TEST_F(TrackLockTest, aFolderThisUserMayNotWriteAndWithoutALockFileIsLockedWithoutOne)
{
    if (!unprivilegedWritesAreChecked())
        CORVANE_CANNOT_SET_UP("file permissions are not enforced here");
    giveToUnprivilegedUser(mFolder.path());
    // Read and search for everybody and write for nobody, so the unprivileged user can look into
    // the folder but cannot make a lock file in it.
    fs::permissions(mFolder.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
        | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Nothing can change in it through this user: the lock has nothing to keep out.
    EXPECT_EQ(runUnprivileged([&] { return attempt(mFolder.path(), TrackLock::Wait::Bounded); }), "taken");
    // Gives the owner full access again, without which the folder's contents could not be removed
    // by that user.
    fs::permissions(mFolder.path(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(lockFile()));
}

#else

/// What a 1.0.0 Windows program holds while it converts: the lock file
/// opened unshared and deleted when it is closed.
HANDLE holdAsVersion100(const std::string& path)
{
    // With a share mode of 0, further opens of the file fail with ERROR_SHARING_VIOLATION until
    // this handle is closed. OPEN_ALWAYS makes the file if it is missing, so this works with or
    // without one left by an earlier lock.
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

TEST_F(TrackLockTest, aLockFileHeldByAVersion100ProgramIsBusyAndOurLockKeepsItOut)
{
    const HANDLE old = holdAsVersion100(lockFile());
    ASSERT_NE(old, INVALID_HANDLE_VALUE);
    EXPECT_EQ(attempt(mFolder.path()), "busy");
    CloseHandle(old);
    // Deleted with its last handle, so the lock taken next has to make the file anew.
    EXPECT_FALSE(fs::exists(lockFile()));
    {
        const TrackLock lock(mFolder.path(), TrackLock::Wait::Never);
        // Asks for the file unshared, which Windows refuses while another handle to it is open
        // with read or write access.
        const HANDLE refused = holdAsVersion100(lockFile());
        EXPECT_EQ(refused, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
        if (refused != INVALID_HANDLE_VALUE)
            CloseHandle(refused);
    }
    // The file made by our lock outlasts it, unlike the one above that went with its handle.
    EXPECT_TRUE(fs::exists(lockFile()));
}

TEST_F(TrackLockTest, aReadOnlyLockFileIsStillLockedAndStillExcludes)
{
    mFolder.writeFile(TrackLock::kLockFileName, {});
    // Windows refuses to open a file with this attribute for writing, so the lock has to manage
    // without write access.
    ASSERT_TRUE(SetFileAttributesA(lockFile().c_str(), FILE_ATTRIBUTE_READONLY));
    {
        const TrackLock lock(mFolder.path(), TrackLock::Wait::Never);
        EXPECT_EQ(attempt(mFolder.path()), "busy");
    }
    EXPECT_EQ(attempt(mFolder.path()), "taken");
    // The lock must not have cleared the attribute to get at the file.
    EXPECT_EQ(GetFileAttributesA(lockFile().c_str()) & FILE_ATTRIBUTE_READONLY, DWORD(FILE_ATTRIBUTE_READONLY));
    // Windows does not delete a file marked read-only, so the mark is cleared before the temporary
    // directory is removed.
    SetFileAttributesA(lockFile().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(TrackLockTest, aTrackFolderWithAPathLongerThanMaxPathIsLocked)
{
    // Three names of 100 characters with their separators add 303 to the folder's path, which
    // passes the 260 of MAX_PATH wherever the temporary directory lies.
    std::string track = mFolder.path();
    for (int i = 0; i < 3; ++i)
        track = joinPath(track, std::string(100, 'g'));
    fs::create_directories(fs::path("\\\\?\\" + track));
    ASSERT_GT(track.size(), std::size_t(MAX_PATH));
    {
        const TrackLock lock(track, TrackLock::Wait::Never);
        EXPECT_EQ(attempt(track), "busy");
    }
    EXPECT_EQ(attempt(track), "taken");
    EXPECT_TRUE(fs::is_regular_file(fs::path("\\\\?\\" + joinPath(track, TrackLock::kLockFileName))));
}

// Gives the same folder a second name, the one by which Unix programs know it, so that native
// programs and this one can meet at a single lock file.
class TrackLockUnderWineTest : public TrackLockTest {
protected:
    void SetUp() override
    {
        // A skip or a failed assertion in SetUp keeps the test's body from running, so the tests
        // below can rely on mUnixFolder being filled.
        if (!underWine())
            GTEST_SKIP() << "needs the Unix side of Wine";
        mUnixFolder = unixPathOf(mFolder.path());
        ASSERT_FALSE(mUnixFolder.empty());
    }

    /// Runs a Unix command on the folder's Unix paths.
    int unix(const std::string& program, const std::vector<std::string>& arguments)
    {
        return runProgram(program, arguments);
    }

    std::string mUnixFolder;
};

TEST_F(TrackLockUnderWineTest, aNativeHolderMakesThisProgramBusyAndTheOtherWayRound)
{
    const std::string signal = mFolder.pathOf("held");
    {
        // The native holder is given the signal file's Unix path, while this program polls for the
        // same file under its Windows path.
        StartedProgram holder(CORVANE_NATIVE_LOCK_HOLDER, {"hold", mUnixFolder, unixPathOf(signal)});
        ASSERT_TRUE(holder.started());
        ASSERT_TRUE(appears(signal));
        EXPECT_EQ(attempt(mFolder.path()), "busy");
        {
            const WaitingForTest waiting(milliseconds(100), milliseconds(5));
            EXPECT_EQ(attempt(mFolder.path(), TrackLock::Wait::Bounded), "busy");
        }
        // Tells the holder to let go. Its exit is awaited before the lock is tried again.
        fs::remove(signal);
        EXPECT_EQ(holder.wait(10000), 0);
    }
    EXPECT_EQ(attempt(mFolder.path()), "taken");
    {
        const TrackLock lock(mFolder.path(), TrackLock::Wait::Never);
        // With "try", the helper program exits with 3 when it finds the lock held and with 0 when
        // it could take it.
        EXPECT_EQ(runProgram(CORVANE_NATIVE_LOCK_HOLDER, {"try", mUnixFolder}), 3);
    }
    EXPECT_EQ(runProgram(CORVANE_NATIVE_LOCK_HOLDER, {"try", mUnixFolder}), 0);
}

TEST_F(TrackLockUnderWineTest, aSecondWindowsProgramIsBusyWhileOneHoldsTheLock)
{
    {
        const TrackLock lock(mFolder.path(), TrackLock::Wait::Never);
        EXPECT_EQ(runProgram(CORVANE_LOCK_HOLDER, {"try", mFolder.path()}), 3);
    }
    EXPECT_EQ(runProgram(CORVANE_LOCK_HOLDER, {"try", mFolder.path()}), 0);
    const std::string signal = mFolder.pathOf("held");
    // The roles change here: the other program holds, and this one has to find the lock busy.
    StartedProgram holder(CORVANE_LOCK_HOLDER, {"hold", mFolder.path(), signal});
    ASSERT_TRUE(holder.started());
    ASSERT_TRUE(appears(signal));
    EXPECT_EQ(attempt(mFolder.path()), "busy");
    fs::remove(signal);
    EXPECT_EQ(holder.wait(10000), 0);
}

TEST_F(TrackLockUnderWineTest, linksAndFifosPlantedUnderTheLocksNameAreRefusedAndWhatTheyLeadToIsUntouched)
{
    const std::string track = mFolder.makeDirectory(joinPath("tracks", "oval"));
    mFolder.writeFile("outside.doc", {'t', 'h', 'e', 's', 'i', 's'});
    mFolder.writeFile(joinPath(joinPath("tracks", "oval"), "oval.dat"), {7, 7});
    const std::string name = unixPathOf(joinPath(track, TrackLock::kLockFileName));
    const struct {
        const char* what;
        // The program first and then its arguments, as the loop below splits them.
        std::vector<std::string> make;
        const char* reason;
    } cases[] = {
        {"a link to a file outside", {"/bin/ln", "-s", "../../outside.doc", name}, "Is a link, which Corvane does not follow"},
        {"a link to nothing outside", {"/bin/ln", "-s", "../../nothere.doc", name}, "Is a link, which Corvane does not follow"},
        {"a link to a file of the track", {"/bin/ln", "-s", "oval.dat", name}, "Is a link, which Corvane does not follow"},
        {"a FIFO", {"/usr/bin/mkfifo", name}, "Is a FIFO, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(unix(c.make[0], std::vector<std::string>(c.make.begin() + 1, c.make.end())), 0);
        EXPECT_EQ(attempt(track), c.reason);
        EXPECT_EQ(attempt(track, TrackLock::Wait::Bounded), c.reason);
        // Done on the Unix side, where rm takes away the link itself and not what it leads to. The
        // name has to be free, or the next ln or mkfifo would fail.
        ASSERT_EQ(unix("/bin/rm", {name}), 0);
    }
    EXPECT_EQ(mFolder.readFile("outside.doc"), (std::vector<unsigned char>{'t', 'h', 'e', 's', 'i', 's'}));
    EXPECT_FALSE(fs::exists(mFolder.pathOf("nothere.doc")));
    EXPECT_EQ(mFolder.readFile(joinPath(joinPath("tracks", "oval"), "oval.dat")), (std::vector<unsigned char>{7, 7}));
}

#endif

} // namespace
