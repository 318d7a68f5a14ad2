#include "app/TrackStatus.h"

#include "app/ReferencePalette.h"
#include "app/SystemReason.h"
#include "app/TrackRecovery.h"
#include "archive/FileFactory.h"
#include "archive/FileFactoryRegistry.h"
#include "foundation/DirectoryPath.h"
#include "images/TrackPalette.h"

#include <exception>

namespace {

/// Finishes or undoes the commit that the folder's listing shows did not end,
/// before the track is read.
void recoverShownCommit(const std::string& directory)
{
    recoverTrack(directory);
}

} // namespace

TrackStatus TrackStatus::of(const std::string& name, const std::string& trackDirectory, const ReferencePalette& reference)
{
    TrackFolder folder;
    return of(name, trackDirectory, reference, folder);
}

TrackStatus TrackStatus::of(const std::string& name, const std::string& trackDirectory, const ReferencePalette& reference,
    TrackFolder& folder)
{
    TrackStatus status{name, State::Error, {}};
    try {
        const DirectoryPath directory(trackDirectory, DirectoryPath::KnownDirectory());
        // One listing answers what the scan asks of the folder.
        if (!folder.listed())
            folder = TrackFolder(directory.fullPath(), name);
        if (folder.showsUnfinishedCommit()) {
            recoverShownCommit(directory.fullPath());
            folder = TrackFolder(directory.fullPath(), name);
        }
        status.backup = folder.hasBackup();
        // Read afresh and not kept: what the scan keeps is the status.
        const Handle<FileFactory> factory
            = FileFactoryRegistry::instance().readDirectory(directory, folder.listed() ? &folder.names() : nullptr);
        const Handle<Palette> palette = trackPalette(factory.get());
        status.state = conforms(*palette, reference) ? State::Ok : State::Unconverted;
    } catch (const std::exception& e) {
        status.error = withSystemReason(e);
    }
    return status;
}
