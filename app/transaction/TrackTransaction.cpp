#include "app/transaction/TrackTransaction.h"

#include "app/transaction/FileDigest.h"
#include "app/transaction/TrackBackup.h"
#include "app/transaction/FileFailure.h"
#include "archive/FileFactoryRegistry.h"
#include "foundation/DirectoryPath.h"
#include "foundation/FilePath.h"
#include "foundation/XFileOpen.h"
#include "foundation/XGeneral.h"
#include "platform/DirectoryEnumeration.h"
#include "platform/FileOperations.h"
#include "platform/PathSeparator.h"

#include <exception>
#include <set>
#include <stdexcept>
#include <system_error>

namespace {

const char* const kNewerRecord = "commit record written by a newer Corvane";
const char* const kDamagedRecord = "commit record is damaged";
/// No record of ours comes near this.
constexpr std::size_t kRecordLimit = std::size_t(64) << 20;

[[noreturn]] void refuseKind(const std::string& name, FileKind kind)
{
    throw XGeneral(name + " is " + describeFileKind(kind) + ", not a regular file");
}

FileKind kindOf(const std::string& path)
{
    return asOpenOf(path, [&] { return FileOperations::current().entryKind(path); });
}

std::unique_ptr<TrackLock> lockTrack(const std::string& directory, TrackLock::Wait wait)
{
    return asOpenOf(directory, [&] { return std::make_unique<TrackLock>(directory, wait); });
}

/// Whether the file at path holds what an entry says.
bool holds(const std::string& path, std::uint64_t size, std::uint64_t digest)
{
    return kindOf(path) == FileKind::Regular && TrackBackup::writtenIn(path, 2) == TrackBackup::Written{size, digest};
}

/// Finishes a record: every check first, then the renames; the record, the
/// leftovers and the mark go after. verify: the files are checked against
/// the record (another process's record); the process that wrote it knows.
void applyRecord(const std::string& directory, const CommitRecord::Contents& record, std::set<std::string>& newFiles, bool verify)
{
    FileOperations& operations = FileOperations::current();
    const auto path = [&](const std::string& name) { return joinPath(directory, name); };
    struct Rename {
        std::string from;
        std::string to;
        bool keep = false;
    };
    std::vector<Rename> renames;
    bool removeNote = false;

    if (record.kind == CommitRecord::Kind::Restore) {
        const TrackBackup::Note note = record.version == 1 ? TrackBackup::readNote(directory) : TrackBackup::Note{};
        for (const CommitRecord::Entry& file : record.files) {
            const std::string backup = TrackBackup::backupPath(file.name);
            const FileKind kind = kindOf(path(backup));
            // A 1.0.0 record puts back only what its note says is a backup.
            if (record.version == 1 && note.files.count(file.name) == 0)
                continue;
            if (kind == FileKind::Missing) {
                // Put back before the interruption.
                if (verify && record.version != 1 && !holds(path(file.name), file.newSize, file.newDigest))
                    throw XGeneral(kDamagedRecord);
                continue;
            }
            if (kind != FileKind::Regular)
                refuseKind(backup, kind);
            if (verify && record.version != 1 && !holds(path(backup), file.newSize, file.newDigest))
                throw XGeneral(kDamagedRecord);
            const FileKind target = kindOf(path(file.name));
            if (target != FileKind::Regular && target != FileKind::Missing)
                refuseKind(file.name, target);
            renames.push_back({path(backup), path(file.name)});
        }
        const FileKind noteKind = kindOf(path(TrackTransaction::kNoteName));
        if (noteKind != FileKind::Missing && noteKind != FileKind::Regular)
            refuseKind(TrackTransaction::kNoteName, noteKind);
        removeNote = noteKind == FileKind::Regular;
    } else {
        std::vector<Rename> backups;
        for (const CommitRecord::Entry& file : record.files) {
            const std::string newName = TrackTransaction::newPath(file.name);
            if (newFiles.erase(newName) == 0) {
                // Put in place before the interruption.
                if (verify && record.version != 1 && !holds(path(file.name), file.newSize, file.newDigest))
                    throw XGeneral(kDamagedRecord);
                continue;
            }
            const FileKind kind = kindOf(path(newName));
            if (kind != FileKind::Regular)
                refuseKind(newName, kind);
            if (verify && record.version != 1 && !holds(path(newName), file.newSize, file.newDigest))
                throw XGeneral(kDamagedRecord);
            const FileKind target = kindOf(path(file.name));
            if (target != FileKind::Regular && target != FileKind::Missing)
                refuseKind(file.name, target);
            if (record.kind == CommitRecord::Kind::ConvertKeepingOriginals && file.name != TrackTransaction::kNoteName
                && target == FileKind::Regular) {
                // The oldest original wins: a backup there stays.
                const std::string backup = TrackBackup::backupPath(file.name);
                if (kindOf(path(backup)) == FileKind::Missing)
                    backups.push_back({path(file.name), path(backup), true});
            }
            renames.push_back({path(newName), path(file.name)});
        }
        renames.insert(renames.begin(), backups.begin(), backups.end());
    }

    for (const Rename& rename : renames) {
        asWriteOf(FilePath(rename.keep ? rename.from + TrackBackup::kSuffix : rename.to).fileName(), [&] {
            if (rename.keep)
                operations.keepBackup(rename.from, rename.to);
            else
                operations.replace(rename.from, rename.to);
        });
    }
    if (removeNote)
        asWriteOf(TrackTransaction::kNoteName, [&] { operations.remove(path(TrackTransaction::kNoteName)); });
    asWriteOf(TrackTransaction::kRecordName, [&] { operations.remove(path(TrackTransaction::kRecordName)); });
}

/// Removes the mark, then flushes the folder so the removals stay; a mark
/// that stays only makes the next open look again.
void endPending(const std::string& directory)
{
    FileOperations& operations = FileOperations::current();
    try {
        operations.remove(joinPath(directory, TrackTransaction::kPendingName));
    } catch (const std::system_error&) {
    }
    try {
        operations.flushDirectory(directory);
    } catch (const std::system_error&) {
        // Then a removal may come back after a crash, and is made again.
    }
}

/// recover's work, the lock held.
void recoverLocked(const std::string& directory)
{
    const FileKind mark = kindOf(joinPath(directory, TrackTransaction::kPendingName));
    const FileKind record = kindOf(joinPath(directory, TrackTransaction::kRecordName));
    if (mark != FileKind::Missing && mark != FileKind::Regular)
        refuseKind(TrackTransaction::kPendingName, mark);
    if (record != FileKind::Missing && record != FileKind::Regular)
        refuseKind(TrackTransaction::kRecordName, record);
    if (mark == FileKind::Missing && record == FileKind::Missing)
        return;

    std::set<std::string> newFiles;
    {
        DirectoryEnumeration entries(joinPath(directory, "*"));
        DirectoryEnumeration::Entry entry;
        while (entries.next(entry))
            if (!entry.isDirectory && TrackTransaction::isNewFile(entry.name))
                newFiles.insert(entry.name);
    }
    // The record's own new file, of a commit that never happened, is a leftover too.
    if (record == FileKind::Regular) {
        std::string bytes;
        const std::string path = joinPath(directory, TrackTransaction::kRecordName);
        const FileKind read = asOpenOf(path, [&] { return FileOperations::current().readEntry(path, bytes, kRecordLimit); });
        if (read != FileKind::Regular)
            refuseKind(TrackTransaction::kRecordName, read);
        const CommitRecord::Contents contents = CommitRecord::parse(bytes);
        if (contents.reading == CommitRecord::Reading::Newer)
            throw XGeneral(kNewerRecord);
        if (contents.reading != CommitRecord::Reading::Ours)
            throw XGeneral(kDamagedRecord);
        // Every leftover is checked before the first change.
        std::set<std::string> left = newFiles;
        for (const CommitRecord::Entry& file : contents.files)
            left.erase(TrackTransaction::newPath(file.name));
        for (const std::string& name : left) {
            const FileKind kind = kindOf(joinPath(directory, name));
            if (kind != FileKind::Regular && kind != FileKind::Missing)
                refuseKind(name, kind);
        }
        applyRecord(directory, contents, newFiles, true);
    } else {
        for (const std::string& name : newFiles) {
            const FileKind kind = kindOf(joinPath(directory, name));
            if (kind != FileKind::Regular && kind != FileKind::Missing)
                refuseKind(name, kind);
        }
    }
    // What is left never reached a commit: the originals are still whole.
    bool allGone = true;
    for (const std::string& name : newFiles) {
        try {
            FileOperations::current().remove(joinPath(directory, name));
        } catch (const std::system_error&) {
            // A leftover that cannot go is never read; the mark stays, so the
            // next open tries again.
            allGone = false;
        }
    }
    if (allGone)
        endPending(directory);
}

} // namespace

bool TrackTransaction::isNewFile(const std::string& name)
{
    const std::string suffix = kNewSuffix;
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void TrackTransaction::recover(const std::string& directory, TrackLock::Wait wait)
{
    // Two lookups instead of a listing: a scan opens thousands of tracks. The
    // mark is made before the record and removed after it.
    if (kindOf(joinPath(directory, kPendingName)) == FileKind::Missing
        && kindOf(joinPath(directory, kRecordName)) == FileKind::Missing)
        return;
    const std::unique_ptr<TrackLock> lock = lockTrack(directory, wait);
    recoverLocked(directory);
}

TrackTransaction::NewFile::NewFile(const std::string& target, bool dryRun, bool digest, bool deferred)
    : mTarget(target), mPath(newPath(target)), mOpen(!dryRun), mDeferred(deferred), mDigest(digest ? new FileDigest : nullptr)
{
    if (!mOpen)
        return;
    asWriteOf(fileName(), [&] { mFile = FileOperations::current().create(mPath, mTarget); });
}

TrackTransaction::NewFile::~NewFile()
{
    if (mOpen)
        FileOperations::current().close(mFile);
}

void TrackTransaction::NewFile::write(const void* bytes, std::size_t count, const std::string& label)
{
    if (mDigest)
        mDigest->add(bytes, count);
    mWritten += count;
    if (!mOpen)
        return;
    asWriteOf(label, [&] { FileOperations::current().write(mFile, bytes, count); });
}

void TrackTransaction::NewFile::finish()
{
    if (!mDeferred)
        flushAndClose();
    else if (mOpen)
        // Written while the batch goes on to its next track: the batch's flush then waits for little.
        FileOperations::current().startWriteback(mFile);
}

void TrackTransaction::NewFile::flushAndClose()
{
    if (!mOpen)
        return;
    asWriteOf(fileName(), [&] { FileOperations::current().flush(mFile); });
    mOpen = false;
    FileOperations::current().close(mFile);
}

void TrackTransaction::NewFile::setOriginal(std::uint64_t size, std::uint64_t digest)
{
    mOriginalSize = size;
    mOriginalDigest = digest;
}

std::string TrackTransaction::NewFile::fileName() const
{
    return FilePath(mTarget).fileName();
}

CommitRecord::Entry TrackTransaction::NewFile::entry() const
{
    if (!mDigest)
        throw std::logic_error("a new file without its digest in a commit record");
    return CommitRecord::Entry{fileName(), mDigest->size(), mDigest->value(), mOriginalSize, mOriginalDigest};
}

TrackTransaction::TrackTransaction(const std::string& directory, bool dryRun, FileFactoryRegistry* registry)
    : mDirectory(directory), mDryRun(dryRun), mRegistry(registry)
{
    if (dryRun) {
        recover(directory, TrackLock::Wait::Bounded);
        return;
    }
    mLock = lockTrack(directory, TrackLock::Wait::Bounded);
    recoverLocked(directory);
}

TrackTransaction::TrackTransaction(const std::string& directory, FileFactoryRegistry* registry, Batched)
    : mDirectory(directory), mDryRun(false), mRegistry(registry), mBatched(true)
{
    mLock = lockTrack(directory, TrackLock::Wait::Bounded);
    recoverLocked(directory);
    markPending(false);
}

TrackTransaction::~TrackTransaction()
{
    mNewFiles.clear();
    removeCreated();
}

void TrackTransaction::noteRead(const std::string& path)
{
    for (const auto& [read, identity] : mRead)
        if (read == path)
            return;
    mRead.emplace_back(path, asOpenOf(path, [&] { return FileOperations::current().identityOf(path); }));
}

void TrackTransaction::checkUnchanged() const
{
    for (const auto& [path, identity] : mRead) {
        bool same = false;
        try {
            same = FileOperations::current().identityOf(path) == identity;
        } catch (const std::system_error&) {
            // Gone: changed as well.
        }
        if (!same)
            throw XGeneral("The file " + path + " has changed since it was read");
    }
}

void TrackTransaction::checkRegular(const std::string& path, bool missing)
{
    const FileKind kind = kindOf(path);
    if (kind == FileKind::Regular || (missing && kind == FileKind::Missing))
        return;
    refuseKind(FilePath(path).fileName(), kind);
}

TrackTransaction::NewFile& TrackTransaction::newFile(const std::string& target, bool digest)
{
    if (!mDryRun && !mMarked)
        markPending();
    mNewFiles.emplace_back(new NewFile(target, mDryRun, digest, mBatched));
    if (!mDryRun)
        mCreated.push_back(mNewFiles.back()->path());
    return *mNewFiles.back();
}

void TrackTransaction::markPending(bool flush)
{
    FileOperations& operations = FileOperations::current();
    const std::string path = joinPath(mDirectory, kPendingName);
    // Before the first new file, and on the disk before it: an open of the
    // track then knows to wait and clean up.
    // Empty, it has no bytes of its own to flush: its folder's flush keeps it.
    asWriteOf(kPendingName, [&] { operations.close(operations.create(path, std::string())); });
    mCreated.insert(mCreated.begin(), path);
    mMarked = true;
    if (flush)
        asWriteOf(kPendingName, [&] { operations.flushDirectory(mDirectory); });
}

void TrackTransaction::flushFolder()
{
    asWriteOf(FilePath(mDirectory).fileName(), [&] { FileOperations::current().flushDirectory(mDirectory); });
}

void TrackTransaction::flushNewFiles()
{
    for (const auto& file : mNewFiles)
        file->flushAndClose();
}

void TrackTransaction::endCommitted()
{
    if (!mRenamed)
        return;
    mRenamed = false;
    mCreated.clear();
    try {
        FileOperations::current().remove(joinPath(mDirectory, kPendingName));
    } catch (const std::system_error&) {
        // A mark that stays only makes the next open look again.
    }
}

void TrackTransaction::forgetFactories()
{
    // No factory may hold a file the commit replaces (Windows), nor serve the
    // old files afterwards; the next request builds one that reads the new.
    const DirectoryPath directory(mDirectory);
    FileFactoryRegistry& registry = mRegistry != nullptr ? *mRegistry : FileFactoryRegistry::instance();
    registry.forgetDirectory(directory);
    if (&registry != &FileFactoryRegistry::instance())
        FileFactoryRegistry::instance().forgetDirectory(directory);
}

void TrackTransaction::commit(CommitRecord::Kind kind)
{
    if (mBatched) {
        mCommitAsked = true;
        mCommitKind = kind;
        return;
    }
    commitNow(kind);
}

void TrackTransaction::commitDeferred()
{
    if (!mCommitAsked)
        return;
    mCommitAsked = false;
    commitNow(mCommitKind);
}

void TrackTransaction::commitNow(CommitRecord::Kind kind)
{
    if (mDryRun || mNewFiles.empty())
        return;
    checkUnchanged();
    forgetFactories();
    FileOperations& operations = FileOperations::current();
    if (mNewFiles.size() == 1 && kind == CommitRecord::Kind::Convert) {
        const NewFile& file = *mNewFiles.front();
        checkRegular(file.target(), true);
        if (mBatched) {
            asWriteOf(file.fileName(), [&] { operations.rename(file.path(), file.target()); });
            // In place: only the mark is left, for endCommitted once the folder is flushed.
            mCreated.assign(1, joinPath(mDirectory, kPendingName));
            mRenamed = true;
            return;
        }
        asWriteOf(file.fileName(), [&] { operations.replace(file.path(), file.target()); });
        mCreated.clear();
        endPending(mDirectory);
        return;
    }
    std::vector<CommitRecord::Entry> entries;
    std::set<std::string> newFiles;
    for (const auto& file : mNewFiles) {
        checkRegular(file->target(), true);
        entries.push_back(file->entry());
        newFiles.insert(FilePath(file->path()).fileName());
    }
    mCreated.push_back(newPath(joinPath(mDirectory, kRecordName)));
    asWriteOf(kRecordName, [&] { CommitRecord::write(mDirectory, kind, entries); });
    // Committed: from here on the change is finished, now or by the next open,
    // even when the record's folder cannot be flushed.
    mCreated.clear();
    asWriteOf(kRecordName, [&] { operations.flushDirectory(mDirectory); });
    CommitRecord::Contents record;
    record.reading = CommitRecord::Reading::Ours;
    record.kind = kind;
    record.files = entries;
    applyRecord(mDirectory, record, newFiles, false);
    endPending(mDirectory);
}

void TrackTransaction::commitRestore(const std::vector<CommitRecord::Entry>& backups)
{
    if (mDryRun)
        return;
    for (const CommitRecord::Entry& backup : backups) {
        checkRegular(joinPath(mDirectory, TrackBackup::backupPath(backup.name)), false);
        checkRegular(joinPath(mDirectory, backup.name), true);
    }
    forgetFactories();
    markPending();
    mCreated.push_back(newPath(joinPath(mDirectory, kRecordName)));
    asWriteOf(kRecordName, [&] { CommitRecord::write(mDirectory, CommitRecord::Kind::Restore, backups); });
    mCreated.clear();
    asWriteOf(kRecordName, [&] { FileOperations::current().flushDirectory(mDirectory); });
    CommitRecord::Contents record;
    record.reading = CommitRecord::Reading::Ours;
    record.kind = CommitRecord::Kind::Restore;
    record.files = backups;
    std::set<std::string> none;
    applyRecord(mDirectory, record, none, false);
    endPending(mDirectory);
}

void TrackTransaction::removeCreated() noexcept
{
    if (mCreated.empty())
        return;
    FileOperations& operations = FileOperations::current();
    const std::string mark = joinPath(mDirectory, kPendingName);
    bool allGone = true;
    for (auto path = mCreated.rbegin(); path != mCreated.rend(); ++path) {
        // The mark goes last, and only when nothing else is left: while it
        // stays, the next open removes what never committed.
        if (*path == mark && !allGone)
            continue;
        try {
            operations.remove(*path);
        } catch (...) {
            allGone = false;
        }
    }
    mCreated.clear();
    try {
        operations.flushDirectory(mDirectory);
    } catch (...) {
    }
}
