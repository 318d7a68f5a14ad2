#include "app/transaction/CommitRecord.h"

#include "app/transaction/FileDigest.h"
#include "app/transaction/RecordReader.h"
#include "app/transaction/TrackTransaction.h"
#include "platform/FileOperations.h"
#include "platform/PathSeparator.h"
#include "platform/Utf8FromCodePage.h"

#include <cstdlib>

namespace {

/// Corvane 1.0.0's first lines, by kind; its files follow, one name a line.
const char* const kHeading1 = "corvane commit 1";
const char* const kKeepingHeading1 = "corvane commit 1 keeping originals";
const char* const kRestoreHeading1 = "corvane restore 1";

const char* const kHeading = "corvane commit 2";
const char* const kEnd = "end";

const char* kindText(CommitRecord::Kind kind)
{
    switch (kind) {
    case CommitRecord::Kind::ConvertKeepingOriginals: return "convert keeping originals";
    case CommitRecord::Kind::Restore: return "restore";
    case CommitRecord::Kind::Convert: break;
    }
    return "convert";
}

/// A first line of a kind of record this version does not know, of a later version.
bool isNewerHeading(const std::string& line)
{
    for (const std::string prefix : {"corvane commit ", "corvane restore "}) {
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::size_t end = prefix.size();
        while (end < line.size() && line[end] >= '0' && line[end] <= '9')
            ++end;
        if (end == prefix.size() || end - prefix.size() > 9 || (end < line.size() && line[end] != ' '))
            return false;
        return std::atoi(line.substr(prefix.size(), end - prefix.size()).c_str()) > 2;
    }
    return false;
}

CommitRecord::Contents parseVersion1(const std::string& bytes, CommitRecord::Kind kind)
{
    // As Corvane 1.0.0 read it: one name a line, empty lines skipped, the last one's line feed optional.
    CommitRecord::Contents contents;
    contents.reading = CommitRecord::Reading::Ours;
    contents.version = 1;
    contents.kind = kind;
    std::size_t at = bytes.find('\n') + 1;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        // 1.0.0 on Windows wrote names in the system's code page.
        const std::string name = utf8FromCodePage(bytes.substr(at, end - at));
        at = end + 1;
        if (name.empty())
            continue;
        if (!CommitRecord::isFileName(name)) {
            return CommitRecord::Contents{};
        }
        CommitRecord::Entry entry;
        entry.name = name;
        contents.files.push_back(entry);
    }
    return contents;
}

} // namespace

bool CommitRecord::isFileName(const std::string& name)
{
    // A name of the track folder itself: no component of another path, and
    // on POSIX a '\' is a byte of a name like any other.
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos)
        return false;
    for (const char c : name)
        if (isPathSeparator(c))
            return false;
    return true;
}

std::string CommitRecord::text(Kind kind, const std::vector<Entry>& files)
{
    std::string text = std::string(kHeading) + "\n" + kindText(kind) + "\nfiles " + std::to_string(files.size()) + "\n";
    for (const Entry& file : files) {
        text += std::to_string(file.newSize) + " " + FileDigest::text(file.newDigest) + " " + std::to_string(file.originalSize)
            + " " + FileDigest::text(file.originalDigest) + " " + std::to_string(file.name.size()) + " " + file.name + "\n";
    }
    return text + kEnd + "\n";
}

CommitRecord::Contents CommitRecord::parse(const std::string& bytes)
{
    Contents contents;
    const std::size_t firstEnd = bytes.find('\n');
    const std::string first = bytes.substr(0, firstEnd);
    if (firstEnd != std::string::npos || !first.empty()) {
        if (first == kHeading1)
            return parseVersion1(bytes, Kind::Convert);
        if (first == kKeepingHeading1)
            return parseVersion1(bytes, Kind::ConvertKeepingOriginals);
        if (first == kRestoreHeading1)
            return parseVersion1(bytes, Kind::Restore);
    }
    if (isNewerHeading(first)) {
        contents.reading = Reading::Newer;
        return contents;
    }
    RecordReader reader(bytes);
    if (reader.line() != kHeading)
        return Contents{};
    const std::string kind = reader.line();
    if (kind == kindText(Kind::Convert))
        contents.kind = Kind::Convert;
    else if (kind == kindText(Kind::ConvertKeepingOriginals))
        contents.kind = Kind::ConvertKeepingOriginals;
    else if (kind == kindText(Kind::Restore))
        contents.kind = Kind::Restore;
    else
        return Contents{};
    const std::string count = reader.line();
    if (reader.failed() || count.compare(0, 6, "files ") != 0 || count.size() == 6 || count.size() > 15
        || count.find_first_not_of("0123456789", 6) != std::string::npos
        || (count[6] == '0' && count.size() > 7))
        return Contents{};
    const std::uint64_t files = std::strtoull(count.c_str() + 6, nullptr, 10);
    for (std::uint64_t i = 0; i < files && !reader.failed(); ++i) {
        Entry entry;
        entry.newSize = reader.number();
        entry.newDigest = reader.digest();
        entry.originalSize = reader.number();
        entry.originalDigest = reader.digest();
        entry.name = reader.bytes(reader.number());
        if (reader.failed() || !isFileName(entry.name))
            return Contents{};
        contents.files.push_back(entry);
    }
    if (reader.failed() || reader.line() != kEnd || reader.failed() || !reader.atEnd())
        return Contents{};
    contents.reading = Reading::Ours;
    return contents;
}

void CommitRecord::write(const std::string& directory, Kind kind, const std::vector<Entry>& files)
{
    const std::string text = CommitRecord::text(kind, files);
    FileOperations& operations = FileOperations::current();
    const std::string path = joinPath(directory, TrackTransaction::kRecordName);
    // Written beside its place and renamed: a record is there whole or not at all.
    const std::string temporaryFile = TrackTransaction::newPath(path);
    const FileOperations::File file = operations.create(temporaryFile, std::string());
    try {
        operations.write(file, text.data(), text.size());
        operations.flush(file);
    } catch (...) {
        operations.close(file);
        throw;
    }
    operations.close(file);
    // The caller flushes the folder: once the record is in place the change
    // has committed, whether or not that flush succeeds.
    operations.rename(temporaryFile, path);
}
