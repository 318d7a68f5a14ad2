/*
 * Tells whether a track folder's files are still what the last conversion wrote. noteText turns a
 * note into text and readNote parses that same format, so the two must change together.
 * changedSinceConversion joins the parts: it lists the backups, reads the note and compares the
 * size and digest of each backup's original name with it. Nothing here writes to the folder.
 */
#include "app/TrackBackup.h"

#include "app/ContentDigest.h"
#include "foundation/SubFile.h"
#include "platform/DirectoryEnumeration.h"
#include "platform/PathSeparator.h"
#include "platform/SystemPath.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

const char* const kNoteHeading = "corvane backup 1";
const char* const kLaterChanges = "later changes";
/// A file is read for its digest in blocks of this many bytes.
constexpr std::uint32_t kBlockBytes = std::uint32_t(1) << 20;

std::string lower(std::string text)
{
    // std::tolower is undefined for negative values, which a plain char may hold for bytes above
    // 127, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

bool TrackBackup::isBackup(const std::string& name)
{
    const std::string suffix = kSuffix;
    // The length test comes first so that the subtraction cannot wrap; it also refuses a bare
    // ".orig".
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string original = originalName(name);
    const std::size_t dot = original.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return false;
    const std::string extension = lower(original.substr(dot + 1));
    return extension == "dat" || extension == "pcx" || extension == "mip" || extension == "srb" || extension == "3do";
}

std::string TrackBackup::originalName(const std::string& backupName)
{
    // Cuts five characters without looking at them, so the name should have passed isBackup:
    // "sunny.pcx.orig" has 14 and leaves the 9 of "sunny.pcx".
    return backupName.substr(0, backupName.size() - std::string(kSuffix).size());
}

std::vector<std::string> TrackBackup::backupsIn(const std::string& directory)
{
    std::vector<std::string> names;
    DirectoryEnumeration entries(joinPath(directory, "*"));
    DirectoryEnumeration::Entry entry;
    while (entries.next(entry))
        if (!entry.isDirectory && isBackup(entry.name))
            names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::string TrackBackup::noteText(const Note& note)
{
    std::ostringstream text;
    text << kNoteHeading << '\n';
    if (note.laterChanges)
        text << kLaterChanges << '\n';
    for (const auto& [name, written] : note.files)
        text << written.size << ' ' << written.digest << ' ' << name << '\n';
    return text.str();
}

TrackBackup::Note TrackBackup::readNote(const std::string& directory)
{
    Note note;
    std::ifstream in(systemPath(joinPath(directory, kNoteFileName)), std::ios::binary);
    std::string line;
    // With an empty note changedSinceConversion returns true as soon as there is a backup.
    if (!in || !std::getline(in, line) || line != kNoteHeading)
        return note;
    while (std::getline(in, line)) {
        if (line == kLaterChanges) {
            note.laterChanges = true;
            continue;
        }
        std::istringstream fields(line);
        Written written;
        std::string name;
        // get takes the one space after the digest and getline the rest, so names may hold spaces:
        // "120 77 my car.mip" gives 120, 77 and "my car.mip". A line that does not parse is
        // skipped, and a backup of its file then counts as changed.
        if (!(fields >> written.size >> written.digest) || fields.get() != ' ' || !std::getline(fields, name) || name.empty())
            continue;
        note.files[name] = written;
    }
    return note;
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
        const auto written = note.files.find(name);
        // A file that is missing or unreadable yields an empty optional, which differs from every
        // Written, so it counts as changed.
        if (written == note.files.end() || writtenIn(joinPath(directory, name)) != written->second)
            return true;
    }
    return false;
}

std::optional<TrackBackup::Written> TrackBackup::writtenIn(const std::string& path)
{
    try {
        const Handle<SubFile> file = SubFile::openForReading(path);
        const std::unique_ptr<unsigned char[]> block(new unsigned char[kBlockBytes]);
        ContentDigest digest;
        // A file of 2,500,000 bytes is read as two blocks of 1,048,576 and one of 402,848; an
        // empty file skips the loop.
        for (std::uint32_t left = file->size(); left > 0;) {
            const std::uint32_t count = std::min(left, kBlockBytes);
            file->read(count, block.get());
            digest.add(block.get(), count);
            left -= count;
        }
        return Written{digest.size(), digest.value()};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
