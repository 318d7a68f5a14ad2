#include "app/TrackRecovery.h"

#include "app/CommitRecord.h"
#include "app/TrackBackup.h"
#include "archive/FileFactoryRegistry.h"
#include "foundation/DirectoryPath.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileWrite.h"
#include "platform/DirectoryEnumeration.h"
#include "platform/FileOperations.h"
#include "platform/PathSeparator.h"
#include "platform/SystemPath.h"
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
    /// Every file of the folder: whether a backup or the original is there.
    std::set<std::string> files;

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
        pending.files.insert(entry.name);
        if (entry.name == CommitRecord::kFileName)
            pending.record = true;
        else if (entry.name == CommitRecord::kPendingName)
            pending.marker = true;
        else if (CommitRecord::isNewFile(entry.name))
            pending.newFiles.insert(entry.name);
    }
    return pending;
}

/// Each original named in the record that has no backup yet becomes its
/// backup, unless its new file is already in its place.
void keepBackups(const std::string& directory, const std::set<std::string>& files, const std::set<std::string>& newFiles,
    const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        const std::string backup = TrackBackup::backupPath(name);
        if (name == TrackBackup::kNoteFileName || newFiles.count(CommitRecord::newPath(name)) == 0 || files.count(backup) != 0
            || files.count(name) == 0)
            continue;
        try {
            FileOperations::current().keepBackup(joinPath(directory, name), joinPath(directory, backup));
        } catch (const std::system_error&) {
            std::throw_with_nested(XFileWrite(backup));
        }
    }
}

/// Each backup named in the record takes its original's place; the note of
/// what the conversion wrote goes with the last of them.
void restoreBackups(const std::string& directory, const std::set<std::string>& files, const std::vector<std::string>& names)
{
    FileOperations& operations = FileOperations::current();
    for (const std::string& name : names) {
        const std::string backup = TrackBackup::backupPath(name);
        // Gone when it was put back before the interruption.
        if (files.count(backup) == 0)
            continue;
        try {
            operations.replace(joinPath(directory, backup), joinPath(directory, name));
        } catch (const std::system_error&) {
            std::throw_with_nested(XFileWrite(name));
        }
    }
    try {
        operations.remove(joinPath(directory, TrackBackup::kNoteFileName));
    } catch (const std::system_error&) {
        std::throw_with_nested(XFileWrite(TrackBackup::kNoteFileName));
    }
}

/// The track's lock; XFileOpen naming the folder, with the system's reason
/// nested, when it cannot be taken.
std::unique_ptr<TrackLock> lockTrack(const std::string& directory)
{
    try {
        return std::make_unique<TrackLock>(directory, TrackLock::Wait::Bounded);
    } catch (const std::system_error&) {
        std::throw_with_nested(XFileOpen(directory));
    }
}

} // namespace

void recoverTrack(const std::string& directory)
{
    // One lookup instead of a listing: a scan opens thousands of tracks. The
    // mark is made before the record and removed after it.
    std::error_code error;
    if (!std::filesystem::exists(systemPath(joinPath(directory, CommitRecord::kPendingName)), error))
        return;
    const std::unique_ptr<TrackLock> lock = lockTrack(directory);
    recoverLockedTrack(directory);
}

void recoverLockedTrack(const std::string& directory)
{
    Pending pending = pendingIn(directory);
    if (pending.empty())
        return;
    FileOperations& operations = FileOperations::current();
    if (pending.record) {
        const auto contents = CommitRecord::readContents(directory);
        // Backups: a restore puts them back; a conversion that keeps them does so first.
        if (contents && contents->kind == CommitRecord::Kind::Restore)
            restoreBackups(directory, pending.files, contents->files);
        if (contents && contents->kind == CommitRecord::Kind::ConvertKeepingOriginals)
            keepBackups(directory, pending.files, pending.newFiles, contents->files);
        if (contents && contents->kind != CommitRecord::Kind::Restore) {
            for (const std::string& file : contents->files) {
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

std::unique_ptr<TrackLock> lockRecoveredTrack(const std::string& directory, bool dryRun)
{
    if (dryRun) {
        recoverTrack(directory);
        return nullptr;
    }
    std::unique_ptr<TrackLock> lock = lockTrack(directory);
    recoverLockedTrack(directory);
    return lock;
}
