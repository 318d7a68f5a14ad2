/*
 * Checks what a file's identity tells about later changes, and what listing a folder reports. The
 * first test sets modification times by hand and asks whether a further change would be sure to
 * show in them. The second lists a small folder and compares names, kinds and, where the system's
 * listing supplies them, identities.
 */
#include "platform/FolderListing.h"
#include "platform/PathIdentity.h"

#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::filesystem::file_time_type::clock;

TEST(PathIdentityTest, aChangeShowsOnlyOnceTheFileIsOlderThanItsClocksStep)
{
    const TemporaryDirectory directory;
    const std::string path = directory.writeFile("oval.dat", std::vector<unsigned char>(7, 1));
    // Whole seconds: a clock that stamps files no finer than that.
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(Clock::now());
    struct Case {
        Clock::time_point modified;
        bool shows;
    };
    // A second write within one step of the file's clock may leave the time as it was, so a recent
    // stamp proves nothing. now is a whole second less than one second off the clock: the third
    // file is under two seconds old, within doubt for whole-second stamps, and the fourth is over
    // four.
    const Case cases[] = {
        {Clock::now() - std::chrono::hours(1) + std::chrono::nanoseconds(300), true},
        {Clock::now() - std::chrono::milliseconds(20) - std::chrono::nanoseconds(300), false},
        {now - std::chrono::seconds(1), false},
        {now - std::chrono::seconds(5), true},
        {Clock::now() + std::chrono::minutes(1), false},
    };
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        std::filesystem::last_write_time(path, cases[c].modified);
        const std::optional<FileIdentity> identity = pathIdentity(path);
        ASSERT_TRUE(identity) << c;
        EXPECT_EQ(identity->size, 7u) << c;
        EXPECT_EQ(changesWouldShow(*identity), cases[c].shows) << c;
    }
    EXPECT_FALSE(pathIdentity(directory.pathOf("missing")));
    EXPECT_FALSE(pathIdentity(""));
}

TEST(PathIdentityTest, aFoldersListingNamesEveryEntryButItselfAndItsParentWithItsKind)
{
    const TemporaryDirectory directory;
    directory.makeDirectory("oval");
    directory.writeFile("oval/OVAL.DAT", std::vector<unsigned char>(3, 1));
    directory.writeFile("oval/sunny.pcx", std::vector<unsigned char>(5, 1));
    directory.makeDirectory("oval/inside");
    // Keyed by name, so the comparison holds in whatever order the system lists the entries. A "."
    // or ".." would be an extra key and fail it.
    std::map<std::string, bool> entries;
    std::optional<FileIdentity> own;
    const std::string oval = directory.pathOf("oval");
    EXPECT_TRUE(listFolder(oval, [&](const FolderEntry& entry) {
        entries[std::string(entry.name)] = entry.isDirectory;
        // The identity pointer is null on systems whose listing does not supply identities, so it
        // is tested before each use.
        EXPECT_EQ(entry.identity != nullptr, listingTellsIdentities()) << entry.name;
        if (entry.identity != nullptr && !entry.isDirectory) {
            EXPECT_EQ(entry.identity->size, entry.name == "OVAL.DAT" ? 3u : 5u);
        }
    }, &own));
    EXPECT_EQ(entries, (std::map<std::string, bool>{{"OVAL.DAT", false}, {"inside", true}, {"sunny.pcx", false}}));
    EXPECT_EQ(own.has_value(), listingTellsIdentities());
    if (own) {
        EXPECT_EQ(own->modified, pathIdentity(oval)->modified);
    }
    EXPECT_FALSE(listFolder(directory.pathOf("missing"), [](const FolderEntry&) {}));
}

} // namespace
