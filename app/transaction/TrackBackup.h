#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// The originals a conversion with backups keeps in the track folder: each
/// replaced file NAME beside it as NAME.orig, which neither the game nor the
/// catalogue opens, and a note of what that conversion wrote, so a restore
/// can tell whether the track changed since. A NAME.orig is a backup only
/// when the note (a regular file) names it: any other is a stranger's.
///
/// Since version 2 a note reads "corvane backup 2", "later changes" when
/// so, "files N", then per file "SIZE DIGEST BACKUPSIZE BACKUPDIGEST LENGTH
/// NAME" (XXH3 digests in 16 hexadecimal digits, LENGTH the bytes of NAME)
/// and "end", each line closed by a line feed. Corvane 1.0.0's notes
/// ("corvane backup 1", then "SIZE DIGEST NAME" with FNV-1a digests in
/// decimal) are read as they were written.
class TrackBackup {
public:
    static constexpr const char* kSuffix = ".orig";

    /// What a file holds: its length and digest.
    struct Written {
        std::uint64_t size = 0;
        std::uint64_t digest = 0;

        bool operator==(const Written& other) const { return size == other.size && digest == other.digest; }
    };

    /// One file the note speaks of.
    struct File {
        /// What the conversion wrote into the file.
        Written written;
        /// The backup's content; unknown in a 1.0.0 note.
        std::optional<Written> backup;
    };

    /// What the last conversion with backups wrote.
    struct Note {
        /// 1 for Corvane 1.0.0's notes, whose digests are FNV-1a ones.
        int version = 2;
        std::map<std::string, File> files;
        /// A file was changed between the backup and that conversion, which
        /// kept the older backup: a restore undoes that change as well.
        bool laterChanges = false;
    };

    static std::string backupPath(const std::string& path) { return path + kSuffix; }
    /// The name the backup is the original of.
    static std::string originalName(const std::string& backupName);
    /// The backups in a track folder, names sorted: each NAME.orig the note
    /// names that is a regular file (of the length the note gives, when it does).
    static std::vector<std::string> backupsIn(const std::string& directory);

    /// The note's text (version 2).
    static std::string noteText(const Note& note);
    /// The note in bytes; no files when it is not one of ours.
    static Note parseNote(const std::string& bytes);
    /// The folder's note; no files when there is none, it is no regular file
    /// or it is not one of ours.
    static Note readNote(const std::string& directory);
    /// What the file at path holds now by the digest of the note's version;
    /// nothing when it cannot be read.
    static std::optional<Written> writtenIn(const std::string& path, int version = 2);
    /// Whether putting the folder's backups back would undo more than the
    /// conversion that wrote the note: a file of a backup is not as the note
    /// says, or the note says so itself. False without backups.
    static bool changedSinceConversion(const std::string& directory);
};
