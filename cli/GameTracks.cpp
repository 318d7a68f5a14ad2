/*
 * Lists the tracks of one game directory and reads their state. Paths are built from the stored
 * game directory, names gives the sorted list, and statuses runs status on each name in it. The
 * class keeps no list of its own, so two calls can differ when the folder changes in between.
 */
#include "cli/GameTracks.h"

#include "app/transaction/TrackBackup.h"
#include "app/catalogue/TrackNames.h"
#include "app/catalogue/TrackOrder.h"
#include "app/transaction/TrackPaths.h"
#include "platform/IsDirectory.h"
#include "platform/PathSeparator.h"

#include <algorithm>

// Only a reference to the palette is kept, so it must outlive this object.
GameTracks::GameTracks(std::string gameDirectory, const ReferencePalette& reference)
    : mGameDirectory(std::move(gameDirectory)), mReference(reference)
{
}

std::string GameTracks::tracksDirectory() const
{
    return tracksFolder(mGameDirectory);
}

std::string GameTracks::trackDirectory(const std::string& name) const
{
    // The leading :: picks the free function; without it the name would find this method, which
    // takes one argument.
    return ::trackDirectory(mGameDirectory, name);
}

bool GameTracks::hasTracksFolder() const
{
    return isDirectory(tracksDirectory());
}

std::vector<std::string> GameTracks::names() const
{
    std::vector<std::string> names = trackNames(mGameDirectory);
    // Stable, so names that TrackOrder holds equal keep the order trackNames gave them.
    std::stable_sort(names.begin(), names.end(), TrackOrder());
    return names;
}

bool GameTracks::isTrack(const std::string& name) const
{
    // Names such as ".." or "a/b" could pass the directory test below without being an entry of
    // the tracks folder.
    if (name.empty() || name == "." || name == ".." || std::any_of(name.begin(), name.end(), isPathSeparator))
        return false;
    return isDirectory(trackDirectory(name));
}

TrackStatus GameTracks::status(const std::string& name) const
{
    return TrackStatus::afterRecovery(name, trackDirectory(name), mReference);
}

bool GameTracks::hasBackup(const std::string& name) const
{
    return !TrackBackup::backupsIn(trackDirectory(name)).empty();
}

std::vector<TrackStatus> GameTracks::statuses() const
{
    std::vector<TrackStatus> statuses;
    for (const std::string& name : names())
        statuses.push_back(status(name));
    return statuses;
}
