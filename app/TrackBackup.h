#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// The originals a conversion with backups keeps in the track folder: each
/// replaced file NAME beside it as NAME.orig, which neither the game nor the
/// catalogue opens, and a note of what that conversion wrote, so a restore
/// can tell whether the track changed since.
class TrackBackup {
public:
    static constexpr const char* kSuffix = ".orig";
    /// The note's name in the track folder.
    static constexpr const char* kNoteFileName = "corvane.backup";

    /// What a conversion wrote into one file.
    struct Written {
        std::uint64_t size = 0;
        std::uint64_t digest = 0;

        bool operator==(const Written& other) const { return size == other.size && digest == other.digest; }
    };

    static std::string backupPath(const std::string& path) { return path + kSuffix; }
    /// NAME.orig for a NAME of a kind a conversion replaces (dat, pcx, mip,
    /// srb, 3do in any letter case); other ".orig" files are not ours.
    static bool isBackup(const std::string& name);
    /// The name the backup is the original of.
    static std::string originalName(const std::string& backupName);
    /// The backups in a track folder, names sorted.
    static std::vector<std::string> backupsIn(const std::string& directory);

    /// What the last conversion with backups wrote.
    struct Note {
        std::map<std::string, Written> files;
        /// A file was changed between the backup and that conversion, which
        /// kept the older backup: a restore undoes that change as well.
        bool laterChanges = false;
    };

    /// The note's text: one line per file, "SIZE DIGEST NAME".
    static std::string noteText(const Note& note);
    /// The folder's note; no files when there is none or it is not one of ours.
    static Note readNote(const std::string& directory);
    /// What the file at path holds now; nothing when it cannot be read.
    static std::optional<Written> writtenIn(const std::string& path);
    /// Whether putting the folder's backups back would undo more than the
    /// conversion that wrote the note: a file of a backup is not as the note
    /// says, or the note says so itself. False without backups.
    static bool changedSinceConversion(const std::string& directory);
};
