/*
 * Writes and reads the note that ties each kept original to the file a conversion replaced, and
 * compares the folder with it. Everything starts from readNote: backupsIn trusts only names found
 * in the note, and changedSinceConversion digests the current files of those backups with the
 * algorithm of the note's version. Nothing is cached, so each call sees the folder as it is then.
 * Read errors are not raised but turned into an empty note, a skipped backup or an absent digest.
 */
#include "app/transaction/TrackBackup.h"

#include "app/transaction/CommitRecord.h"
#include "app/transaction/ContentDigest.h"
#include "app/transaction/FileDigest.h"
#include "app/transaction/RecordReader.h"
#include "app/transaction/TrackTransaction.h"
#include "foundation/SubFile.h"
#include "platform/FileOperations.h"
#include "platform/PathSeparator.h"
#include "platform/Utf8FromCodePage.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <sstream>

namespace {

const char* const kNoteHeading1 = "corvane backup 1";
const char* const kNoteHeading = "corvane backup 2";
const char* const kLaterChanges = "later changes";
const char* const kEnd = "end";
/// A file is read for its digest in blocks of this many bytes.
constexpr std::uint32_t kBlockBytes = std::uint32_t(1) << 20;
/// No note of ours comes near this.
constexpr std::size_t kNoteLimit = std::size_t(16) << 20;

// Lenient, unlike version 2: a malformed line is skipped and the rest still counts. File::backup
// stays empty, since these notes say nothing of the backup's content.
TrackBackup::Note parseVersion1(const std::string& bytes)
{
    // As Corvane 1.0.0 read it.
    TrackBackup::Note note;
    note.version = 1;
    std::istringstream in(bytes);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (line == kLaterChanges) {
            note.laterChanges = true;
            continue;
        }
        std::istringstream fields(line);
        TrackBackup::Written written;
        std::string name;
        // Exactly one space is taken after the digest and the rest of the line is the name, so
        // names may contain spaces.
        if (!(fields >> written.size >> written.digest) || fields.get() != ' ' || !std::getline(fields, name) || name.empty())
            continue;
        // 1.0.0 on Windows wrote names in the system's code page.
        name = utf8FromCodePage(name);
        if (CommitRecord::isFileName(name))
            note.files[name].written = written;
    }
    return note;
}

} // namespace

// Expects a name that ends in kSuffix: "track.dat.orig" gives "track.dat".
std::string TrackBackup::originalName(const std::string& backupName)
{
    return backupName.substr(0, backupName.size() - std::string(kSuffix).size());
}

std::vector<std::string> TrackBackup::backupsIn(const std::string& directory)
{
    std::vector<std::string> names;
    const Note note = readNote(directory);
    FileOperations& operations = FileOperations::current();
    for (const auto& [name, file] : note.files) {
        const std::string backup = backupPath(name);
        const std::string path = joinPath(directory, backup);
        try {
            if (operations.entryKind(path) != FileKind::Regular)
                continue;
            // Only the length is compared, which spares reading the backup; its digest is not
            // checked here.
            if (file.backup && operations.identityOf(path).size != file.backup->size)
                continue;
        } catch (const std::exception&) {
            continue;
        }
        names.push_back(backup);
    }
    // The map's order is not enough once the suffix is on: "A" comes before "A-1", but "A-1.orig"
    // before "A.orig".
    std::sort(names.begin(), names.end());
    return names;
}

std::string TrackBackup::noteText(const Note& note)
{
    std::string text = std::string(kNoteHeading) + "\n";
    if (note.laterChanges)
        text += std::string(kLaterChanges) + "\n";
    text += "files " + std::to_string(note.files.size()) + "\n";
    for (const auto& [name, file] : note.files) {
        // An unknown backup is written as zeros, which parseNote reads back as a known backup of 0
        // bytes, so fill it in beforehand.
        const Written backup = file.backup.value_or(Written{});
        text += std::to_string(file.written.size) + " " + FileDigest::text(file.written.digest) + " "
            + std::to_string(backup.size) + " " + FileDigest::text(backup.digest) + " " + std::to_string(name.size()) + " "
            + name + "\n";
    }
    return text + kEnd + "\n";
}

TrackBackup::Note TrackBackup::parseNote(const std::string& bytes)
{
    const std::string first = bytes.substr(0, bytes.find('\n'));
    if (first == kNoteHeading1)
        return parseVersion1(bytes);
    Note note;
    RecordReader reader(bytes);
    if (reader.line() != kNoteHeading)
        return note;
    std::string count = reader.line();
    if (count == kLaterChanges) {
        note.laterChanges = true;
        count = reader.line();
    }
    // At most 15 characters leave nine digits after "files ", so stoull cannot overflow. "files 0"
    // passes, "files 012" does not.
    if (reader.failed() || count.compare(0, 6, "files ") != 0 || count.size() == 6 || count.size() > 15
        || count.find_first_not_of("0123456789", 6) != std::string::npos
        || (count[6] == '0' && count.size() > 7))
        return Note{};
    const std::uint64_t files = std::stoull(count.substr(6));
    for (std::uint64_t i = 0; i < files; ++i) {
        File file;
        file.written.size = reader.number();
        file.written.digest = reader.digest();
        Written backup;
        backup.size = reader.number();
        backup.digest = reader.digest();
        file.backup = backup;
        const std::string name = reader.bytes(reader.number());
        // One bad or repeated entry voids the whole note, so a damaged note never yields part of
        // its files. A failed reader stays failed, which also ends the loop early under a huge
        // count.
        if (reader.failed() || !CommitRecord::isFileName(name) || note.files.count(name) != 0)
            return Note{};
        note.files[name] = file;
    }
    // Nothing may follow the end line, and a note cut short lacks it: both are refused.
    if (reader.line() != kEnd || reader.failed() || !reader.atEnd())
        return Note{};
    return note;
}

TrackBackup::Note TrackBackup::readNote(const std::string& directory)
{
    std::string bytes;
    try {
        if (FileOperations::current().readEntry(joinPath(directory, TrackTransaction::kNoteName), bytes, kNoteLimit)
            != FileKind::Regular)
            return Note{};
    } catch (const std::exception&) {
        // An unreadable note counts as none, so no NAME.orig in the folder is then taken for a
        // backup.
        return Note{};
    }
    return parseNote(bytes);
}

bool TrackBackup::changedSinceConversion(const std::string& directory)
{
    const std::vector<std::string> backups = backupsIn(directory);
    if (backups.empty())
        return false;
    const Note note = readNote(directory);
    if (note.laterChanges)
        return true;
    for (const std::string& backup : backups) {
        const std::string name = originalName(backup);
        const auto file = note.files.find(name);
        // A file that is missing or unreadable gives no digest, which differs from any noted one
        // and so counts as changed.
        if (file == note.files.end() || writtenIn(joinPath(directory, name), note.version) != file->second.written)
            return true;
    }
    return false;
}

std::optional<TrackBackup::Written> TrackBackup::writtenIn(const std::string& path, int version)
{
    try {
        const Handle<SubFile> file = SubFile::openForReading(path);
        const std::unique_ptr<unsigned char[]> block(new unsigned char[kBlockBytes]);
        ContentDigest fnv;
        FileDigest xxh3;
        // A file of 2.5 MiB is read as 1 MiB, 1 MiB and 512 KiB; an empty one skips the loop and
        // gets the digest of no bytes.
        for (std::uint32_t left = file->size(); left > 0;) {
            const std::uint32_t count = std::min(left, kBlockBytes);
            file->read(count, block.get());
            // The algorithm must be that of the note compared with, or unchanged files would look
            // changed.
            if (version == 1)
                fnv.add(block.get(), count);
            else
                xxh3.add(block.get(), count);
            left -= count;
        }
        if (version == 1)
            return Written{fnv.size(), fnv.value()};
        return Written{xxh3.size(), xxh3.value()};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
