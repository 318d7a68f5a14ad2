#include "app/TrackRestore.h"

#include "app/CommitRecord.h"
#include "app/TrackBackup.h"
#include "app/TrackPaths.h"
#include "app/TrackRecovery.h"
#include "archive/FileFactoryRegistry.h"
#include "foundation/DirectoryPath.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileWrite.h"
#include "platform/FileOperations.h"
#include "platform/TrackLock.h"

#include <exception>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

RestoreResult restoreTrack(const std::string& gameDirectory, const std::string& trackName, const RestoreOptions& options)
{
    const std::string directory = trackDirectory(gameDirectory, trackName);
    const std::unique_ptr<TrackLock> lock = lockRecoveredTrack(directory, options.dryRun);

    const std::vector<std::string> backups = TrackBackup::backupsIn(directory);
    if (backups.empty())
        return RestoreResult::NoBackup;

    std::vector<std::string> names;
    for (const std::string& backup : backups) {
        const std::string name = TrackBackup::originalName(backup);
        const std::string path = joinPath(directory, name);
        try {
            FileOperations::current().checkReplaceable(path);
        } catch (const std::system_error&) {
            std::throw_with_nested(XFileWrite(name));
        }
        names.push_back(name);
    }
    // Every file as the conversion with backups left it, or something changed it since.
    const RestoreResult result =
        TrackBackup::changedSinceConversion(directory) ? RestoreResult::RestoredOverLaterChanges : RestoreResult::Restored;
    if (options.dryRun)
        return result;

    // No factory may hold a file the restore replaces (Windows), nor serve the old palette afterwards.
    const DirectoryPath directoryPath(directory);
    FileFactoryRegistry& registry = options.registry != nullptr ? *options.registry : FileFactoryRegistry::instance();
    registry.forgetDirectory(directoryPath);
    if (&registry != &FileFactoryRegistry::instance())
        FileFactoryRegistry::instance().forgetDirectory(directoryPath);

    // The mark of a commit in progress first: an open of the track then knows to clean up.
    FileOperations& operations = FileOperations::current();
    const std::string marker = joinPath(directory, CommitRecord::kPendingName);
    try {
        operations.close(operations.create(marker, std::string()));
    } catch (const std::system_error&) {
        std::throw_with_nested(XFileWrite(CommitRecord::kPendingName));
    }
    try {
        CommitRecord::write(directory, names, CommitRecord::Kind::Restore);
    } catch (const std::system_error&) {
        try {
            operations.remove(CommitRecord::newPath(joinPath(directory, CommitRecord::kFileName)));
            operations.remove(marker);
        } catch (...) {
            // Left for the next open of the track, which removes what never committed.
        }
        std::throw_with_nested(XFileWrite(CommitRecord::kFileName));
    }
    // Committed: from here on the restore is finished, now or by the next open.
    recoverLockedTrack(directory);
    return result;
}
