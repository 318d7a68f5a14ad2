#include "app/ScannedTracks.h"

#include "app/TrackFolder.h"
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

/// The identity of path when it exists and a later change would show in it.
std::optional<FileIdentity> settledIdentity(const std::string& path)
{
    const std::optional<FileIdentity> identity = pathIdentity(path);
    if (identity && !changesWouldShow(*identity))
        return std::nullopt;
    return identity;
}

bool unchanged(const ScannedTracks::Known& known, const std::string& trackDirectory)
{
    if (pathIdentity(trackDirectory) != known.folderIdentity)
        return false;
    if (pathIdentity(joinPath(trackDirectory, known.archive)) != known.archiveIdentity)
        return false;
    return known.loosePalette.empty() || pathIdentity(joinPath(trackDirectory, known.loosePalette)) == known.paletteIdentity;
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

    // Each identity is taken before what it stands for is read: a change
    // after it shows in the next scan.
    const std::optional<FileIdentity> folderIdentity = settledIdentity(trackDirectory);
    TrackFolder folder(trackDirectory, name);
    const bool recovered = folder.showsUnfinishedCommit();
    std::optional<FileIdentity> archiveIdentity;
    std::optional<FileIdentity> paletteIdentity;
    if (!folder.archive().empty())
        archiveIdentity = settledIdentity(joinPath(trackDirectory, folder.archive()));
    if (!folder.loosePalette().empty())
        paletteIdentity = settledIdentity(joinPath(trackDirectory, folder.loosePalette()));
    const TrackStatus status = TrackStatus::of(name, trackDirectory, mReference, folder);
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
