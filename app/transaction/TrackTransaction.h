#pragma once

#include "app/transaction/CommitRecord.h"
#include "platform/FileIdentity.h"
#include "platform/TrackLock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FileDigest;
class FileFactoryRegistry;

/// The one owner of what a change of a track folder leaves on the disk: the
/// track's lock, the mark of a change in progress, the new files beside the
/// ones they replace, the backup note, the commit record, putting them in
/// place, and removing what a change that never committed made. A change
/// runs in separate steps: new files written, then flushed, then (lock held
/// throughout) the files read checked unchanged and the commit. Files are
/// changed through FileOperations; nothing in the folder is trusted for its
/// name: every file renamed or removed, and every record, mark and note read,
/// is a regular file of the folder itself.
///
/// Errors: std::system_error nested in XFileWrite (XFileOpen for the lock)
/// naming the file; TrackLock::Busy when another program holds the track;
/// XGeneral for a record not ours to apply ("commit record written by a
/// newer Corvane", "commit record is damaged"), a file of ours that is not a
/// regular file ("corvane.commit is a FIFO, not a regular file") and a file
/// read that changed ("The file PATH has changed since it was read").
class TrackTransaction {
public:
    /// The names the transaction uses in a track folder; neither the game
    /// nor the catalogue opens them.
    static constexpr const char* kRecordName = "corvane.commit";
    /// Made (and flushed) before the first new file and removed once the
    /// change has committed or been undone: an open of the track need only
    /// look for this and the record, not list the folder.
    static constexpr const char* kPendingName = "corvane.pending";
    /// What a new file's name adds to the name of the file it replaces.
    static constexpr const char* kNewSuffix = ".corvane-new";
    /// The note of what the last conversion with backups wrote.
    static constexpr const char* kNoteName = "corvane.backup";

    static std::string newPath(const std::string& path) { return path + kNewSuffix; }
    static bool isNewFile(const std::string& name);

    /// Brings the folder back to one whole state before it is read or
    /// changed: a commit whose record is there and whole is finished, the
    /// leftovers of a change that never committed are removed. Costs two
    /// lookups and takes no lock when the folder shows neither the mark nor
    /// a record; otherwise takes the track's lock as wait says (a scan:
    /// Wait::Never, and TrackLock::Busy when another holds it).
    static void recover(const std::string& directory, TrackLock::Wait wait);

    /// A new file being written beside the one it replaces, its length and
    /// (unless told not to: a file that a rename alone puts in place) its
    /// digest counted as it is written. In a dry run it writes nothing.
    class NewFile {
    public:
        /// deferred: finish leaves the file open, for flushAndClose.
        NewFile(const std::string& target, bool dryRun, bool digest, bool deferred = false);
        ~NewFile();
        NewFile(const NewFile&) = delete;
        NewFile& operator=(const NewFile&) = delete;

        /// Raises XFileWrite naming what the bytes belong to (label).
        void write(const void* bytes, std::size_t count, const std::string& label);
        /// Flushes the file to the disk and closes it; with deferred, does nothing.
        void finish();
        /// Flushes the file to the disk, then closes it.
        void flushAndClose();
        /// What the original this file replaces held, as its reader counted it:
        /// when it is kept as a backup (the record gives 0 and 0 otherwise).
        void setOriginal(std::uint64_t size, std::uint64_t digest);

        const std::string& target() const { return mTarget; }
        /// The bytes written so far.
        std::uint64_t written() const { return mWritten; }
        const std::string& path() const { return mPath; }
        std::string fileName() const;
        /// The record's line for this file.
        CommitRecord::Entry entry() const;

    private:
        std::string mTarget;
        std::string mPath;
        std::intptr_t mFile = 0;
        bool mOpen;
        bool mDeferred;
        std::uint64_t mWritten = 0;
        /// Null when the digest is not counted.
        std::unique_ptr<FileDigest> mDigest;
        std::uint64_t mOriginalSize = 0;
        std::uint64_t mOriginalDigest = 0;
    };

    /// For a conversion or a restore of the track folder: takes its lock
    /// (waiting a bounded time), then recovers it. A dry run takes no lock,
    /// only recovers, and writes nothing. The registry (the process's own
    /// when null) and the process's own forget the track's factory at the commit.
    TrackTransaction(const std::string& directory, bool dryRun, FileFactoryRegistry* registry);
    /// A change of one track of a batch, whose flushes the batch shares
    /// between its tracks: takes the track's lock (waiting a bounded time) and
    /// holds it to the end, recovers the folder and makes the mark of a change
    /// in progress without flushing it. The batch then flushes the mark
    /// (flushFolder) before the first new file; new files stay open past
    /// finish until flushNewFiles; a commit of one new file renames it without
    /// flushing the folder, and the batch flushes the folder (flushFolder)
    /// before endCommitted removes the mark.
    struct Batched {};
    TrackTransaction(const std::string& directory, FileFactoryRegistry* registry, Batched);
    /// Removes what a change that did not commit made.
    ~TrackTransaction();
    TrackTransaction(const TrackTransaction&) = delete;
    TrackTransaction& operator=(const TrackTransaction&) = delete;

    const std::string& directory() const { return mDirectory; }
    bool dryRun() const { return mDryRun; }

    /// Takes the identity of a file about to be read for the first time,
    /// for the check before the commit.
    void noteRead(const std::string& path);
    /// Raises, unless each file taken by noteRead is as it was then.
    void checkUnchanged() const;

    /// Raises unless path (in the folder) is a regular file, or missing when
    /// missing is allowed: what the commit would rename or remove.
    static void checkRegular(const std::string& path, bool missing);

    /// Starts a new file replacing target (a file of the folder), after the
    /// mark of a change in progress when it is the first. Without digest the
    /// file can only be the one new file of a conversion without a record.
    NewFile& newFile(const std::string& target, bool digest = true);
    const std::vector<std::unique_ptr<NewFile>>& newFiles() const { return mNewFiles; }

    /// Checks the files read, forgets the factories and puts every new file
    /// in place in one step: one file by a rename, more (or any when
    /// keeping originals, with the note as one more new file) through a
    /// commit record. Nothing to do without new files. In a batch, only
    /// notes the kind for commitDeferred, once the new files are flushed.
    void commit(CommitRecord::Kind kind);
    /// In a batch, after flushNewFiles: the commit that commit noted, if any.
    void commitDeferred();
    /// Puts each backup NAME.orig back in place of NAME (the entries give
    /// the backups' lengths and digests) through a record that removes the
    /// note too.
    void commitRestore(const std::vector<CommitRecord::Entry>& backups);

    /// Flushes the folder's names to the disk; raises XFileWrite naming the folder.
    void flushFolder();
    /// Flushes each new file still open to the disk and closes it.
    void flushNewFiles();
    /// Whether a commit renamed its file and left the mark for endCommitted.
    bool committedUnflushed() const { return mRenamed; }
    /// Once the folder has been flushed after such a commit: removes the mark.
    void endCommitted();

private:
    void markPending(bool flush = true);
    void commitNow(CommitRecord::Kind kind);
    void forgetFactories();
    /// Removes what the change made, the mark last.
    void removeCreated() noexcept;

    std::string mDirectory;
    bool mDryRun;
    FileFactoryRegistry* mRegistry;
    std::unique_ptr<TrackLock> mLock;
    std::vector<std::pair<std::string, FileIdentity>> mRead;
    std::vector<std::unique_ptr<NewFile>> mNewFiles;
    /// What the change made that goes unless it commits, in order.
    std::vector<std::string> mCreated;
    bool mMarked = false;
    bool mBatched = false;
    bool mRenamed = false;
    bool mCommitAsked = false;
    CommitRecord::Kind mCommitKind = CommitRecord::Kind::Convert;
};
