#pragma once

#include "platform/FileIdentity.h"

#include <optional>
#include <string>
#include <vector>

/// What one look at a track folder shows a scan: the loose "sunny" palette
/// in any letter case, the archive's file, whether the track keeps backups,
/// and the marks of a commit that did not end. Nothing else of the folder
/// need be asked of the system to list the track.
class TrackFolder {
public:
    /// What the look need not tell.
    enum class Backups { Wanted, NotWanted };

    /// Not looked at.
    TrackFolder() = default;
    /// Lists the folder of the track name once. Where the system finds names
    /// in any letter case, a look that need not tell the backups asks for
    /// the few names the scan reads instead (cheaper than a listing where a
    /// listing is a round trip to another process, as under Wine); then
    /// names() holds those of them that are there, as asked.
    TrackFolder(const std::string& directory, const std::string& name, Backups backups = Backups::Wanted);

    /// False when the folder could not be looked at: then nothing else is known.
    bool listed() const { return mListed; }
    /// The names of the folder's entries, "." and ".." left out, in the order
    /// the system listed them.
    const std::vector<std::string>& names() const { return mNames; }
    /// The loose palette's file name: "sunny.pcx" as written, else the first
    /// in byte order of the names equal to it ignoring letter case; empty
    /// when there is none.
    const std::string& loosePalette() const { return mLoosePalette; }
    /// The archive's file name (NAME.dat) chosen the same way; empty when
    /// there is none.
    const std::string& archive() const { return mArchive; }
    /// The identities of the folder itself, its archive and its loose
    /// palette as the listing told them, when it did (on Windows; elsewhere
    /// they take a call each, see PathIdentity.h).
    const std::optional<FileIdentity>& ownIdentity() const { return mOwnIdentity; }
    const std::optional<FileIdentity>& archiveIdentity() const { return mArchiveIdentity; }
    const std::optional<FileIdentity>& paletteIdentity() const { return mPaletteIdentity; }
    /// Whether the folder may keep the originals of a conversion: it holds
    /// the backup note and a file named as a backup. Only the note tells
    /// which of them are ours (TrackBackup::backupsIn).
    bool mayHaveBackup() const { return mBackupNote && mBackupName; }
    /// Whether the folder shows a commit that did not end: the mark a
    /// conversion leaves while it writes, or a commit record.
    bool showsUnfinishedCommit() const { return mPendingMark || mCommitRecord; }

private:
    /// The look by names; false when the folder cannot be looked at.
    bool lookUp(const std::string& directory, const std::string& palette, const std::string& archive);

    bool mListed = false;
    std::vector<std::string> mNames;
    std::string mLoosePalette;
    std::string mArchive;
    std::optional<FileIdentity> mOwnIdentity;
    std::optional<FileIdentity> mArchiveIdentity;
    std::optional<FileIdentity> mPaletteIdentity;
    bool mBackupNote = false;
    bool mBackupName = false;
    bool mPendingMark = false;
    bool mCommitRecord = false;
};
