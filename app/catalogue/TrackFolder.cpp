/*
 * Gathers what a scan needs of one track folder, either from a full listing or, when backups are
 * not wanted and the system matches names without case, from a few lookups by name. A failed
 * lookup falls through to the listing. Both ways fill the same members, but the lookups leave the
 * backup flags false and put just the palette and archive in the names.
 */
#include "app/catalogue/TrackFolder.h"

#include "app/transaction/TrackBackup.h"
#include "app/transaction/TrackTransaction.h"
#include "images/TrackPalette.h"
#include "platform/FolderListing.h"
#include "platform/NameCase.h"
#include "platform/PathIdentity.h"
#include "platform/PathSeparator.h"

namespace {

/// Keeps name in kept when it equals wanted ignoring letter case: the name
/// as written wins, else the first in byte order. True when it is kept.
bool keepMatch(std::string& kept, std::string_view name, const std::string& wanted)
{
    if (!equalIgnoringCase(name, wanted) || kept == wanted)
        return false;
    // With "sunny.pcx" wanted, "sunny.PCX" is kept first, "SUNNY.pcx" then replaces it because 'S'
    // sorts before 's', and "sunny.pcx" replaces either and stays.
    if (!kept.empty() && name != wanted && name >= kept)
        return false;
    kept = name;
    return true;
}

// Clears the old identity when the listing gives none, else the newly kept name would carry the
// identity of the file it displaced.
void keepIdentity(std::optional<FileIdentity>& kept, const FileIdentity* identity)
{
    if (identity != nullptr)
        kept = *identity;
    else
        kept.reset();
}

} // namespace

TrackFolder::TrackFolder(const std::string& directory, const std::string& name, Backups backups)
{
    const std::string palette = std::string(kTrackPaletteName) + ".pcx";
    const std::string archive = name + ".dat";
    if (backups == Backups::NotWanted && namesMatchWithoutCase() && lookUp(directory, palette, archive))
        return;
    mListed = listFolder(
        directory,
        [&](const FolderEntry& entry) {
            mNames.emplace_back(entry.name);
            // Whatever stands under the names of a commit: recovery tells
            // whether it is one of ours.
            if (entry.name == TrackTransaction::kPendingName)
                mPendingMark = true;
            else if (entry.name == TrackTransaction::kRecordName)
                mCommitRecord = true;
            // A directory still counts among the names and commit marks above, but can't stand for
            // the palette, the archive or a backup.
            if (entry.isDirectory)
                return;
            if (keepMatch(mLoosePalette, entry.name, palette))
                keepIdentity(mPaletteIdentity, entry.identity);
            if (keepMatch(mArchive, entry.name, archive))
                keepIdentity(mArchiveIdentity, entry.identity);
            if (entry.name == TrackTransaction::kNoteName)
                mBackupNote = true;
            else if (!mBackupName && entry.name.size() > std::string_view(TrackBackup::kSuffix).size() && entry.name.ends_with(TrackBackup::kSuffix))
                mBackupName = true;
        },
        &mOwnIdentity);
}

bool TrackFolder::lookUp(const std::string& directory, const std::string& palette, const std::string& archive)
{
    mOwnIdentity = pathIdentity(directory);
    if (!mOwnIdentity)
        return false;
    // Set once the folder itself answers, so a missing palette or archive reads as absent, not as
    // a failed look.
    mListed = true;
    mPaletteIdentity = pathIdentity(joinPath(directory, palette));
    if (mPaletteIdentity) {
        mLoosePalette = palette;
        mNames.push_back(palette);
    }
    mArchiveIdentity = pathIdentity(joinPath(directory, archive));
    if (mArchiveIdentity) {
        mArchive = archive;
        mNames.push_back(archive);
    }
    mPendingMark = pathIdentity(joinPath(directory, TrackTransaction::kPendingName)).has_value();
    mCommitRecord = pathIdentity(joinPath(directory, TrackTransaction::kRecordName)).has_value();
    return true;
}
