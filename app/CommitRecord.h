#pragma once

#include <optional>
#include <string>
#include <vector>

/// The commit of a conversion that changes more than one file of a track:
/// the list of the files whose new content waits beside them. Once the
/// record is in the track folder the conversion has happened, and whoever
/// opens the track next puts the new files in place; without it, new files
/// are leftovers of a conversion that never committed.
class CommitRecord {
public:
    /// The record's name in the track folder; neither the game nor the
    /// catalogue opens it.
    static constexpr const char* kFileName = "corvane.commit";
    /// Made before a conversion writes its first new file and removed once
    /// it has committed or undone them: an open of the track need only look
    /// for this and the record, not list the folder.
    static constexpr const char* kPendingName = "corvane.pending";
    /// What a new file's name adds to the name of the file it replaces: no
    /// extension the game or the catalogue reads.
    static constexpr const char* kNewSuffix = ".corvane-new";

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
    struct Contents {
        Kind kind = Kind::Convert;
        std::vector<std::string> files;
    };

    static std::string newPath(const std::string& path) { return path + kNewSuffix; }
    static bool isNewFile(const std::string& name);

    /// Writes the record of the files (names in directory), flushed, and
    /// puts it in place in one step: the commit. Raises std::system_error.
    static void write(const std::string& directory, const std::vector<std::string>& files, Kind kind = Kind::Convert);
    /// The files of the directory's record; nothing when there is none or
    /// when it is not one of ours.
    static std::optional<std::vector<std::string>> read(const std::string& directory);
    /// The directory's record with its kind; nothing as for read.
    static std::optional<Contents> readContents(const std::string& directory);
};
