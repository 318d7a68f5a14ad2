#include "app/TrackRecovery.h"

#include "app/CommitRecord.h"
#include "archive/FileFactoryRegistry.h"
#include "foundation/DirectoryPath.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileWrite.h"
#include "platform/DirectoryEnumeration.h"
#include "platform/FileOperations.h"
#include "platform/PathSeparator.h"
#include "platform/TrackLock.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

namespace {

/// The record and the new files the folder holds now.
struct Pending {
    bool record = false;
    bool marker = false;
    std::set<std::string> newFiles;

    bool empty() const { return !record && !marker && newFiles.empty(); }
};

Pending pendingIn(const std::string& directory)
{
    Pending pending;
    DirectoryEnumeration entries(joinPath(directory, "*"));
    DirectoryEnumeration::Entry entry;
    while (entries.next(entry)) {
        if (entry.isDirectory)
            continue;
        if (entry.name == CommitRecord::kFileName)
            pending.record = true;
        else if (entry.name == CommitRecord::kPendingName)
            pending.marker = true;
        else if (CommitRecord::isNewFile(entry.name))
            pending.newFiles.insert(entry.name);
    }
    return pending;
}

} // namespace

void recoverTrack(const std::string& directory)
{
    // One lookup instead of a listing: a scan opens thousands of tracks. The
    // mark is made before the record and removed after it.
    std::error_code error;
    if (!std::filesystem::exists(joinPath(directory, CommitRecord::kPendingName), error))
        return;
    std::unique_ptr<TrackLock> lock;
    try {
        lock.reset(new TrackLock(directory));
    } catch (const std::system_error&) {
        std::throw_with_nested(XFileOpen(directory));
    }
    recoverLockedTrack(directory);
}

void recoverLockedTrack(const std::string& directory)
{
    Pending pending = pendingIn(directory);
    if (pending.empty())
        return;
    FileOperations& operations = FileOperations::current();
    if (pending.record) {
        const auto files = CommitRecord::read(directory);
        if (files) {
            for (const std::string& file : *files) {
                const std::string newName = CommitRecord::newPath(file);
                // Gone when it was put in place before the interruption.
                if (pending.newFiles.erase(newName) == 0)
                    continue;
                try {
                    operations.replace(joinPath(directory, newName), joinPath(directory, file));
                } catch (const std::system_error&) {
                    std::throw_with_nested(XFileWrite(file));
                }
            }
        }
        try {
            operations.remove(joinPath(directory, CommitRecord::kFileName));
        } catch (const std::system_error&) {
            std::throw_with_nested(XFileWrite(CommitRecord::kFileName));
        }
    }
    // What is left never reached a commit: the originals are still whole.
    for (const std::string& name : pending.newFiles) {
        try {
            operations.remove(joinPath(directory, name));
        } catch (const std::system_error&) {
            // A leftover that cannot go is never read; the next open tries again.
        }
    }
    if (pending.marker) {
        try {
            operations.remove(joinPath(directory, CommitRecord::kPendingName));
        } catch (const std::system_error&) {
            // Then the next open looks again, and finds nothing else to do.
        }
    }
}

void recoverTrackToRead(FileFactoryRegistry& registry, const DirectoryPath& directory)
{
    if (!registry.hasFactoryFor(directory))
        recoverTrack(directory.fullPath());
}
