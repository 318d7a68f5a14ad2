#include "app/TrackFolder.h"

#include "app/CommitRecord.h"
#include "app/TrackBackup.h"
#include "images/TrackPalette.h"
#include "platform/FolderListing.h"
#include "platform/NameCase.h"

namespace {

/// Keeps name in kept when it equals wanted ignoring letter case: the name
/// as written wins, else the first in byte order.
void keepMatch(std::string& kept, std::string_view name, const std::string& wanted)
{
    if (!equalIgnoringCase(name, wanted) || kept == wanted)
        return;
    if (kept.empty() || name == wanted || name < kept)
        kept = name;
}

} // namespace

TrackFolder::TrackFolder(const std::string& directory, const std::string& name)
{
    const std::string palette = std::string(kTrackPaletteName) + ".pcx";
    const std::string archive = name + ".dat";
    mListed = listFolder(directory, [&](std::string_view entry, bool isDirectory) {
        mNames.emplace_back(entry);
        if (isDirectory)
            return;
        keepMatch(mLoosePalette, entry, palette);
        keepMatch(mArchive, entry, archive);
        if (entry == CommitRecord::kPendingName)
            mPendingMark = true;
        else if (entry == CommitRecord::kFileName)
            mCommitRecord = true;
        else if (!mBackup && entry.ends_with(TrackBackup::kSuffix) && TrackBackup::isBackup(std::string(entry)))
            mBackup = true;
    });
}
