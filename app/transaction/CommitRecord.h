#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The commit of a transaction that changes more than one file of a track:
/// the list of the files whose new content waits beside them, with the
/// length and digest of each. Once the record is in the track folder the
/// change has happened, and whoever opens the track next finishes it;
/// without it, new files are leftovers of a change that never committed.
///
/// Since version 2 a record reads "corvane commit 2", the kind, "files N",
/// then per file "NEWSIZE NEWDIGEST ORIGINALSIZE ORIGINALDIGEST LENGTH NAME"
/// (digests in 16 hexadecimal digits; the original's only when it is kept
/// as a backup, else both 0; LENGTH the bytes of NAME, which may
/// hold any byte) and "end", each line closed by a line feed. Version 1
/// records ("corvane commit 1", "corvane commit 1 keeping originals",
/// "corvane restore 1", then one name a line) are read as they were written.
class CommitRecord {
public:
    /// What finishing the record does with each file it names.
    enum class Kind {
        /// The new file takes its place.
        Convert,
        /// As Convert, the original first kept as its backup when it has none
        /// (the oldest original wins); the backup note is replaced only.
        ConvertKeepingOriginals,
        /// The backup takes the file's place; the backup note goes.
        Restore,
    };

    /// One file of a record. For a restore the new content is the backup's.
    struct Entry {
        std::string name;
        std::uint64_t newSize = 0;
        std::uint64_t newDigest = 0;
        std::uint64_t originalSize = 0;
        std::uint64_t originalDigest = 0;
    };

    /// What a record's bytes turned out to be.
    enum class Reading {
        Ours,
        /// A version this one does not know: a later Corvane's.
        Newer,
        /// Not whole, or not a record at all.
        Damaged,
    };

    struct Contents {
        Reading reading = Reading::Damaged;
        /// 1 for the records of Corvane 1.0.0, whose files carry only names.
        int version = 2;
        Kind kind = Kind::Convert;
        std::vector<Entry> files;
    };

    /// Whether a name can stand for a file of the track folder: not empty,
    /// not "." or "..", no separator.
    static bool isFileName(const std::string& name);
    /// The record's bytes (version 2).
    static std::string text(Kind kind, const std::vector<Entry>& files);
    /// The record in bytes, of any version.
    static Contents parse(const std::string& bytes);
    /// Writes the record (names in directory), flushed, beside its place and
    /// puts it there in one step: the commit. Raises std::system_error.
    static void write(const std::string& directory, Kind kind, const std::vector<Entry>& files);
};
