#include "app/catalogue/TrackStatus.h"

#include "app/remap/ReferencePalette.h"
#include "app/catalogue/SystemReason.h"
#include "app/transaction/TrackBackup.h"
#include "app/transaction/TrackTransaction.h"
#include "archive/FileFactory.h"
#include "archive/FileFactoryRegistry.h"
#include "foundation/DirectoryPath.h"
#include "images/TrackPalette.h"

#include <exception>

namespace {

/// Finishes or undoes the commit that the folder's listing shows did not end,
/// before the track is read; a conversion in progress elsewhere is not
/// waited for: it raises, and the track shows busy.
void recoverShownCommit(const std::string& directory)
{
    TrackTransaction::recover(directory, TrackLock::Wait::Never);
}

} // namespace

TrackStatus TrackStatus::afterRecovery(const std::string& name, const std::string& trackDirectory, const ReferencePalette& reference)
{
    TrackFolder folder;
    return afterRecovery(name, trackDirectory, reference, folder);
}

TrackStatus TrackStatus::afterRecovery(const std::string& name, const std::string& trackDirectory, const ReferencePalette& reference,
    TrackFolder& folder)
{
    TrackStatus status{name, State::Error, {}};
    try {
        const DirectoryPath directory(trackDirectory, DirectoryPath::KnownDirectory());
        // One listing answers what the scan asks of the folder.
        if (!folder.listed())
            folder = TrackFolder(directory.fullPath(), name);
        // A folder that cannot be listed may still be read by name: its
        // recovery looks by name too.
        if (!folder.listed() || folder.showsUnfinishedCommit()) {
            recoverShownCommit(directory.fullPath());
            folder = TrackFolder(directory.fullPath(), name);
        }
        // Only a backup our note names is one; the note is read only when the
        // listing shows one beside a file named as a backup.
        status.backup = folder.mayHaveBackup() && !TrackBackup::backupsIn(directory.fullPath()).empty();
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
