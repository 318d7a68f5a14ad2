/*
 * Gathers what is known of a track folder in one pass over its listing, so later questions need no
 * further lookups for these names. For the palette and the archive, keepMatch picks among
 * spellings that differ in letter case, and keepIdentity runs only when it accepts one, so name
 * and identity come from the same entry.
 */
#include "app/TrackFolder.h"

#include "app/CommitRecord.h"
#include "app/TrackBackup.h"
#include "images/TrackPalette.h"
#include "platform/FolderListing.h"
#include "platform/NameCase.h"

namespace {

/// Keeps name in kept when it equals wanted ignoring letter case: the name
/// as written wins, else the first in byte order. True when it is kept.
bool keepMatch(std::string& kept, std::string_view name, const std::string& wanted)
{
    if (!equalIgnoringCase(name, wanted) || kept == wanted)
        return false;
    // For "sunny.pcx", "Sunny.pcx" gives way to "SUNNY.PCX", which sorts first, and both to the
    // exact spelling, whatever the listing order.
    if (!kept.empty() && name != wanted && name >= kept)
        return false;
    kept = name;
    return true;
}

void keepIdentity(std::optional<FileIdentity>& kept, const FileIdentity* identity)
{
    // Without an identity the old one is cleared, as it belonged to the name just replaced.
    if (identity != nullptr)
        kept = *identity;
    else
        kept.reset();
}

} // namespace

TrackFolder::TrackFolder(const std::string& directory, const std::string& name)
{
    const std::string palette = std::string(kTrackPaletteName) + ".pcx";
    const std::string archive = name + ".dat";
    mListed = listFolder(
        directory,
        [&](const FolderEntry& entry) {
            mNames.emplace_back(entry.name);
            if (entry.isDirectory)
                return;
            if (keepMatch(mLoosePalette, entry.name, palette))
                keepIdentity(mPaletteIdentity, entry.identity);
            if (keepMatch(mArchive, entry.name, archive))
                keepIdentity(mArchiveIdentity, entry.identity);
            // These names must match in exact letter case. The suffix test spares building a
            // string for other names.
            if (entry.name == CommitRecord::kPendingName)
                mPendingMark = true;
            else if (entry.name == CommitRecord::kFileName)
                mCommitRecord = true;
            else if (!mBackup && entry.name.ends_with(TrackBackup::kSuffix) && TrackBackup::isBackup(std::string(entry.name)))
                mBackup = true;
        },
        &mOwnIdentity);
}
