// The Windows build's file operations on a track folder check each file
// through its handle: under Wine a Unix link planted in the folder (a zip
// keeps them) opens its target, and nothing outside the folder may be
// renamed, replaced or deleted through it.

#ifdef _WIN32

#include "platform/FileOperations.h"
#include "platform/PathSeparator.h"
#include "tests/fixtures/TemporaryDirectory.h"
#include "tests/fixtures/WineUnix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <windows.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// The three contents differ in length, 6, 3 and 4 bytes, so whatever is read back tells which one
// it was.
const Bytes kOutside{'t', 'h', 'e', 's', 'i', 's'};
const Bytes kArchive{1, 2, 3};
const Bytes kNew{4, 5, 6, 7};

/// What an operation met: "done", or the system's reason.
std::string outcome(const std::function<void()>& operation)
{
    // Only std::system_error is turned into text; another exception escapes and fails the test.
    // The code's message is used rather than what(), so that it can be compared with
    // std::system_category().message().
    try {
        operation();
        return "done";
    } catch (const std::system_error& e) {
        return e.code().message();
    }
}

/// Whether a name stands in folder, whatever it is or leads to: Wine does
/// not list a link that leads nowhere, Unix does.
bool listed(const std::string& folder, const std::string& name)
{
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(joinPath(folder, name).c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        return true;
    }
    // On real Windows underWine() ends the expression and no Unix program is started. test -L
    // exits with 0 for the link itself, even when its target does not exist.
    return underWine() && runProgram("/usr/bin/test", {"-L", unixPathOf(joinPath(folder, name))}) == 0;
}

/// A track folder tracks/oval under a scratch folder that also holds a file outside it.
class FolderFileTest : public testing::Test {
protected:
    // mRoot must stay declared ahead of mTrack, since members are initialised in declaration order
    // and mTrack takes its path from mRoot. outside.doc lands two levels above the track folder,
    // where the links' ../../outside.doc expects it.
    FolderFileTest()
        : mTrack(mRoot.makeDirectory(joinPath("tracks", "oval")))
    {
        mRoot.writeFile("outside.doc", kOutside);
        mRoot.writeFile(joinPath(kTrack, "oval.dat"), kArchive);
    }

    std::string inTrack(const std::string& name) const { return joinPath(mTrack, name); }

    /// Plants what a Unix command makes under name in the track folder.
    void plant(const std::vector<std::string>& command, const std::string& name)
    {
        // The first element is the program, the rest its arguments, and the Unix form of the new
        // name goes last: {"/bin/ln", "-s", "oval.dat"} with corvane.commit runs ln with -s,
        // oval.dat and the path of corvane.commit. The ASSERT macros return from the function on
        // failure, so it has to be void.
        std::vector<std::string> arguments(command.begin() + 1, command.end());
        arguments.push_back(unixPathOf(inTrack(name)));
        ASSERT_EQ(runProgram(command[0], arguments), 0);
        ASSERT_TRUE(listed(mTrack, name));
    }

    // new.doc is the target of the dangling link and would appear if a create went through it. The
    // archive is compared as well, because some cases link to it or name it as the target of a
    // replace.
    void expectOutsideUntouched()
    {
        EXPECT_EQ(mRoot.readFile("outside.doc"), kOutside);
        EXPECT_FALSE(listed(mRoot.path(), "new.doc"));
        EXPECT_EQ(mRoot.readFile(joinPath(kTrack, "oval.dat")), kArchive);
    }

    // Relative to mRoot, for its readFile and writeFile, whereas mTrack is the path the operations
    // get.
    const std::string kTrack = joinPath("tracks", "oval");
    TemporaryDirectory mRoot;
    std::string mTrack;
    FileOperations& mOperations = FileOperations::current();
};

TEST_F(FolderFileTest, replaceRemoveAndKeepBackupStillWorkOnTheFoldersOwnFiles)
{
    mRoot.writeFile(joinPath(kTrack, "oval.dat.corvane-new"), kNew);
    EXPECT_EQ(outcome([&] { mOperations.checkReplaceable(inTrack("oval.dat")); }), "done");
    // The backup has to come before the replace, which overwrites oval.dat: afterwards the .orig
    // holds 1, 2, 3 and oval.dat holds 4, 5, 6, 7. replace also uses up its source, so the
    // .corvane-new name is gone.
    EXPECT_EQ(outcome([&] { mOperations.keepBackup(inTrack("oval.dat"), inTrack("oval.dat.orig")); }), "done");
    EXPECT_EQ(mRoot.readFile(joinPath(kTrack, "oval.dat.orig")), kArchive);
    EXPECT_EQ(outcome([&] { mOperations.replace(inTrack("oval.dat.corvane-new"), inTrack("oval.dat")); }), "done");
    EXPECT_EQ(mRoot.readFile(joinPath(kTrack, "oval.dat")), kNew);
    EXPECT_FALSE(listed(mTrack, "oval.dat.corvane-new"));
    // Replacing an existing file too, whatever the case of its name.
    mRoot.writeFile(joinPath(kTrack, "sunny.pcx"), kArchive);
    mRoot.writeFile(joinPath(kTrack, "SUNNY.PCX.corvane-new"), kNew);
    // The file on disk is sunny.pcx and the requested target Sunny.pcx; the new content must be
    // readable under the existing name.
    EXPECT_EQ(outcome([&] { mOperations.replace(inTrack("SUNNY.PCX.corvane-new"), inTrack("Sunny.pcx")); }), "done");
    EXPECT_EQ(mRoot.readFile(joinPath(kTrack, "sunny.pcx")), kNew);
    EXPECT_EQ(outcome([&] { mOperations.remove(inTrack("oval.dat.orig")); }), "done");
    EXPECT_FALSE(listed(mTrack, "oval.dat.orig"));
    EXPECT_EQ(outcome([&] { mOperations.remove(inTrack("oval.dat.orig")); }), "done") << "a missing file is removed already";
    const FileOperations::File file = mOperations.create(inTrack("fence.mip.corvane-new"), inTrack("oval.dat"));
    mOperations.write(file, kNew.data(), kNew.size());
    mOperations.close(file);
    EXPECT_EQ(mRoot.readFile(joinPath(kTrack, "fence.mip.corvane-new")), kNew);
}

TEST_F(FolderFileTest, linksPlantedUnderOurNamesAreRefusedAndWhatTheyLeadToIsUntouched)
{
    if (!underWine())
        GTEST_SKIP() << "plants Unix links through Wine";
    const std::string link = "Is a link, which Corvane does not follow";
    // Link targets resolve from the folder holding the link, tracks/oval, so two steps up reach
    // the scratch folder. new.doc does not exist, which makes that link lead nowhere. oval.dat
    // stays inside the folder, showing that such a link is refused too.
    const std::vector<std::string> toOutside{"/bin/ln", "-s", "../../outside.doc"};
    const std::vector<std::string> toNothing{"/bin/ln", "-s", "../../new.doc"};
    const std::vector<std::string> toArchive{"/bin/ln", "-s", "oval.dat"};
    const std::vector<std::string> fifo{"/usr/bin/mkfifo"};
    // A genuine new file, the source when the original is the link; the loop checks after each
    // case that it was not used up.
    mRoot.writeFile(joinPath(kTrack, "real.corvane-new"), kNew);
    // The lambdas capture by reference and run only in the loop below, once plant has made the
    // entry. reason is the exact text outcome must return.
    const struct {
        const char* what;
        std::vector<std::string> command;
        const char* name;
        std::function<void()> operation;
        std::string reason;
    } cases[] = {
        {"a commit record leading outside, removed", toOutside, "corvane.commit",
            [&] { mOperations.remove(inTrack("corvane.commit")); }, link},
        {"a lock file leading outside, removed", toOutside, "corvane.lock",
            [&] { mOperations.remove(inTrack("corvane.lock")); }, link},
        {"a commit record leading to the archive, removed", toArchive, "corvane.commit",
            [&] { mOperations.remove(inTrack("corvane.commit")); }, link},
        {"a new file leading outside, put in place", toOutside, "oval.dat.corvane-new",
            [&] { mOperations.replace(inTrack("oval.dat.corvane-new"), inTrack("oval.dat")); }, link},
        {"a new file leading outside, removed", toOutside, "fence.mip.corvane-new",
            [&] { mOperations.remove(inTrack("fence.mip.corvane-new")); }, link},
        {"an original leading outside, replaced", toOutside, "sunny.pcx",
            [&] { mOperations.replace(inTrack("real.corvane-new"), inTrack("sunny.pcx")); }, link},
        {"an original leading outside, kept as a backup", toOutside, "sunny.pcx",
            [&] { mOperations.keepBackup(inTrack("sunny.pcx"), inTrack("sunny.pcx.orig")); }, link},
        {"a backup leading outside, restored", toOutside, "oval.dat.orig",
            [&] { mOperations.replace(inTrack("oval.dat.orig"), inTrack("oval.dat")); }, link},
        {"an original leading outside, checked before the commit", toOutside, "sunny.pcx",
            [&] { mOperations.checkReplaceable(inTrack("sunny.pcx")); }, link},
        {"a new file's name leading outside, made", toOutside, "fence.mip.corvane-new",
            [&] { mOperations.close(mOperations.create(inTrack("fence.mip.corvane-new"), "")); },
            std::system_category().message(ERROR_FILE_EXISTS)},
        {"a new file's name leading nowhere, made", toNothing, "fence.mip.corvane-new",
            [&] { mOperations.close(mOperations.create(inTrack("fence.mip.corvane-new"), "")); },
            std::system_category().message(ERROR_FILE_EXISTS)},
        {"a FIFO as the commit record, removed", fifo, "corvane.commit",
            [&] { mOperations.remove(inTrack("corvane.commit")); }, "Is a FIFO, not a regular file"},
        {"a FIFO as an original, checked before the commit", fifo, "sunny.pcx",
            [&] { mOperations.checkReplaceable(inTrack("sunny.pcx")); }, "Is a FIFO, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plant(c.command, c.name);
        // remove, replace, keepBackup and checkReplaceable refuse with a text naming the link or
        // FIFO. create instead fails with the system's message for ERROR_FILE_EXISTS, as the name
        // is taken even if its link leads nowhere.
        EXPECT_EQ(outcome(c.operation), c.reason);
        EXPECT_TRUE(listed(mTrack, c.name)) << "left where it was";
        expectOutsideUntouched();
        EXPECT_FALSE(listed(mTrack, "sunny.pcx.orig"));
        EXPECT_EQ(mRoot.readFile(joinPath(kTrack, "real.corvane-new")), kNew);
        // Unix rm deletes the link or FIFO itself, not its target. Names such as corvane.commit
        // and sunny.pcx recur in later cases, so a leftover would make the next plant fail; hence
        // the fatal check.
        ASSERT_EQ(runProgram("/bin/rm", {unixPathOf(inTrack(c.name))}), 0);
    }
}

TEST_F(FolderFileTest, aFileAnotherProgramHoldsWithoutSharingItsDeletionIsNotReplaceable)
{
    const std::string archive = inTrack("oval.dat");
    // share is what the holder lets others do while its handle is open. Only the row with
    // FILE_SHARE_DELETE passes; sharing write as well as read is not enough.
    const struct {
        const char* what;
        DWORD share;
        std::string reason;
    } cases[] = {
        {"held share-read, as a running game does", FILE_SHARE_READ, std::system_category().message(ERROR_SHARING_VIOLATION)},
        {"held share-read and write", FILE_SHARE_READ | FILE_SHARE_WRITE, std::system_category().message(ERROR_SHARING_VIOLATION)},
        {"held shared every way, as our own readers do", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, "done"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HANDLE holder = CreateFileA(archive.c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        // The check must run while holder is open. A mismatch does not end the test here, so
        // CloseHandle is still reached and the handle cannot affect the next row.
        EXPECT_EQ(outcome([&] { mOperations.checkReplaceable(archive); }), c.reason);
        CloseHandle(holder);
    }
    EXPECT_EQ(outcome([&] { mOperations.checkReplaceable(archive); }), "done");
    EXPECT_EQ(outcome([&] { mOperations.checkReplaceable(inTrack("missing.pcx")); }), "done") << "nothing to replace";
    // The read-only attribute is a separate obstacle with its own reason, access denied instead of
    // a sharing violation. It is cleared again below, since Windows by default refuses to delete
    // read-only files.
    ASSERT_TRUE(SetFileAttributesA(archive.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(outcome([&] { mOperations.checkReplaceable(archive); }), std::system_category().message(ERROR_ACCESS_DENIED));
    SetFileAttributesA(archive.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(mRoot.readFile(joinPath(kTrack, "oval.dat")), kArchive);
}

} // namespace

#endif
