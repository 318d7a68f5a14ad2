/*
 * Restores a track in two phases: it gathers and checks the backups, then hands them to the
 * transaction as one commit. A dry run goes through the same checks and stops before the commit.
 */
#include "app/transaction/TrackRestore.h"

#include "app/transaction/TrackBackup.h"
#include "app/transaction/TrackPaths.h"
#include "app/transaction/TrackTransaction.h"
#include "app/transaction/FileFailure.h"
#include "platform/FileOperations.h"

#include <optional>
#include <vector>

RestoreResult restoreTrack(const std::string& gameDirectory, const std::string& trackName, const RestoreOptions& options)
{
    const std::string directory = trackDirectory(gameDirectory, trackName);
    // Must precede reading the note, since opening finishes or clears an interrupted commit, which
    // can move backups. The lock lasts until return, except in a dry run.
    TrackTransaction transaction(directory, options.dryRun, options.registry);

    const TrackBackup::Note note = TrackBackup::readNote(directory);
    std::vector<CommitRecord::Entry> backups;
    for (const std::string& backup : TrackBackup::backupsIn(directory)) {
        const std::string name = TrackBackup::originalName(backup);
        // Only the backup the note describes: another file under its name is not restored.
        const std::optional<TrackBackup::Written> content = TrackBackup::writtenIn(joinPath(directory, backup));
        const TrackBackup::File& file = note.files.at(name);
        // Without a recorded backup digest, the content is accepted unchecked.
        if (!content || (file.backup && *file.backup != *content))
            continue;
        asWriteOf(name, [&] { FileOperations::current().checkReplaceable(joinPath(directory, name)); });
        // Recovery compares this size and digest to recognise a backup already renamed into place.
        backups.push_back(CommitRecord::Entry{name, content->size, content->digest, 0, 0});
    }
    if (backups.empty())
        return RestoreResult::NoBackup;
    // Every file as the conversion with backups left it, or something changed it since.
    const RestoreResult result =
        TrackBackup::changedSinceConversion(directory) ? RestoreResult::RestoredOverLaterChanges : RestoreResult::Restored;
    if (options.dryRun)
        return result;
    // The result is settled beforehand because this replaces the files and removes the note.
    transaction.commitRestore(backups);
    return result;
}
