#include "app/catalogue/ScannedTracks.h"

#include "app/catalogue/TrackFolder.h"
#include "platform/FolderListing.h"
#include "platform/PathIdentity.h"
#include "platform/PathSeparator.h"

#include <list>
#include <utility>

namespace {

/// The folders scanned last, the latest first: the window's two games, and
/// a few more for a Directory box edited back and forth.
constexpr std::size_t kFoldersKept = 8;

struct Folder {
    std::string key;
    ScannedTracks::Tracks tracks;
};

std::list<Folder>& folders()
{
    static std::list<Folder> kept;
    return kept;
}

/// The identity when there is one and a later change would show in it.
std::optional<FileIdentity> settled(const std::optional<FileIdentity>& identity)
{
    if (identity && !changesWouldShow(*identity))
        return std::nullopt;
    return identity;
}

/// The same version of a file: on Windows a listing does not tell the file
/// system's number, so only the length and the modification count there.
bool sameVersion(const std::optional<FileIdentity>& now, const FileIdentity& known)
{
    return now && now->size == known.size && now->modified == known.modified
        && (now->file == 0 || known.file == 0 || (now->file == known.file && now->volume == known.volume));
}

bool unchanged(const ScannedTracks::Known& known, const std::string& trackDirectory)
{
    if (!sameVersion(pathIdentity(trackDirectory), known.folderIdentity))
        return false;
    if (!sameVersion(pathIdentity(joinPath(trackDirectory, known.archive)), known.archiveIdentity))
        return false;
    return known.loosePalette.empty()
        || sameVersion(pathIdentity(joinPath(trackDirectory, known.loosePalette)), known.paletteIdentity);
}

} // namespace

ScannedTracks::ScannedTracks(const std::string& tracksFolder, const ReferencePalette& reference)
    : mKey(tracksFolder), mReference(reference)
{
    // By the reference's contents, not its address: a status holds for one.
    mKey += '\0';
    for (std::size_t i = 0; i < 256; ++i) {
        const ReferencePalette::Entry& entry = reference.entry(i);
        mKey += char(entry.red);
        mKey += char(entry.green);
        mKey += char(entry.blue);
        mKey += char(entry.flag);
    }
    for (auto folder = folders().begin(); folder != folders().end(); ++folder) {
        if (folder->key == mKey) {
            mBefore = std::move(folder->tracks);
            folders().erase(folder);
            break;
        }
    }
}

ScannedTracks::~ScannedTracks()
{
    folders().push_front({std::move(mKey), std::move(mNow)});
    if (folders().size() > kFoldersKept)
        folders().pop_back();
}

TrackStatus ScannedTracks::status(const std::string& name, const std::string& trackDirectory)
{
    const auto before = mBefore.find(name);
    if (before != mBefore.end() && unchanged(before->second, trackDirectory)) {
        const TrackStatus status{name, before->second.state, {}};
        mNow.emplace(name, std::move(before->second));
        return status;
    }

    // Each identity is taken before what it stands for is read, so a change
    // after it shows in the next scan: by the listing where it tells them,
    // else by a look of its own, the folder's before it is listed.
    std::optional<FileIdentity> folderIdentity;
    if (!listingTellsIdentities())
        folderIdentity = pathIdentity(trackDirectory);
    TrackFolder folder(trackDirectory, name, TrackFolder::Backups::NotWanted);
    const bool recovered = folder.showsUnfinishedCommit();
    if (folder.ownIdentity())
        folderIdentity = folder.ownIdentity();
    std::optional<FileIdentity> archiveIdentity = folder.archiveIdentity();
    std::optional<FileIdentity> paletteIdentity = folder.paletteIdentity();
    if (!folder.archive().empty() && !archiveIdentity)
        archiveIdentity = pathIdentity(joinPath(trackDirectory, folder.archive()));
    if (!folder.loosePalette().empty() && !paletteIdentity)
        paletteIdentity = pathIdentity(joinPath(trackDirectory, folder.loosePalette()));
    folderIdentity = settled(folderIdentity);
    archiveIdentity = settled(archiveIdentity);
    paletteIdentity = settled(paletteIdentity);
    const TrackStatus status = TrackStatus::afterRecovery(name, trackDirectory, mReference, folder);
    if (status.state == TrackStatus::State::Error || recovered || !folderIdentity || !archiveIdentity
        || (!folder.loosePalette().empty() && !paletteIdentity))
        return status;
    Known known;
    known.state = status.state;
    known.archive = folder.archive();
    known.loosePalette = folder.loosePalette();
    known.folderIdentity = *folderIdentity;
    known.archiveIdentity = *archiveIdentity;
    if (paletteIdentity)
        known.paletteIdentity = *paletteIdentity;
    mNow.insert_or_assign(name, std::move(known));
    return status;
}
