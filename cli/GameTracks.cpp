#include "cli/GameTracks.h"

#include "app/MemoryListBox.h"
#include "app/SystemReason.h"
#include "app/TrackBackup.h"
#include "app/TrackPaths.h"
#include "app/TrackRecovery.h"
#include "archive/FileFactory.h"
#include "archive/FileFactoryRegistry.h"
#include "foundation/DirectoryPath.h"
#include "images/PcxFile.h"
#include "platform/DirectoryEnumeration.h"
#include "platform/IsDirectory.h"
#include "platform/PathSeparator.h"

#include <algorithm>
#include <exception>

GameTracks::GameTracks(std::string gameDirectory, const ReferencePalette& reference)
    : mGameDirectory(std::move(gameDirectory)), mReference(reference)
{
}

std::string GameTracks::tracksDirectory() const
{
    return joinPath(mGameDirectory, "tracks");
}

std::string GameTracks::trackDirectory(const std::string& name) const
{
    return ::trackDirectory(mGameDirectory, name);
}

bool GameTracks::hasTracksFolder() const
{
    return isDirectory(tracksDirectory());
}

std::vector<std::string> GameTracks::names() const
{
    std::vector<std::string> names;
    DirectoryEnumeration entries(trackPattern(mGameDirectory));
    DirectoryEnumeration::Entry entry;
    while (entries.next(entry)) {
        if (entry.isDirectory && entry.name != "." && entry.name != "..")
            names.push_back(entry.name);
    }
    std::stable_sort(names.begin(), names.end(), &MemoryListBox::sortsBefore);
    return names;
}

bool GameTracks::isTrack(const std::string& name) const
{
    if (name.empty() || name == "." || name == ".." || std::any_of(name.begin(), name.end(), isPathSeparator))
        return false;
    return isDirectory(trackDirectory(name));
}

TrackStatus GameTracks::status(const std::string& name) const
{
    TrackStatus status{name, TrackStatus::State::Error, {}};
    try {
        const DirectoryPath directory(trackDirectory(name));
        recoverTrackToRead(FileFactoryRegistry::instance(), directory);
        const Handle<FileFactory> factory = FileFactoryRegistry::instance().factoryForDirectory(directory);
        const Handle<Palette> palette = factory->openPcx(kTrackPaletteName)->paletteHandle();
        status.state = conforms(*palette, mReference) ? TrackStatus::State::Ok : TrackStatus::State::Unconverted;
    } catch (const std::exception& e) {
        status.error = withSystemReason(e);
    }
    try {
        status.backup = !TrackBackup::backupsIn(trackDirectory(name)).empty();
    } catch (const std::exception&) {
        // A folder that cannot be listed has its error already.
    }
    return status;
}

std::vector<TrackStatus> GameTracks::statuses() const
{
    std::vector<TrackStatus> statuses;
    for (const std::string& name : names())
        statuses.push_back(status(name));
    return statuses;
}
