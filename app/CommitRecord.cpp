/*
 * Stores a commit as a small text file, its kind in the first line and one file name in each line
 * after it, and reads it back. Writing fills a neighbouring file, flushes and closes it, then
 * renames it over the record. Reading takes a file for a record only when its first line is one of
 * the three headings.
 */
#include "app/CommitRecord.h"

#include "platform/FileOperations.h"
#include "platform/PathSeparator.h"
#include "platform/SystemPath.h"

#include <fstream>

namespace {

/// The record's first line, by kind; the files follow, one name a line.
const char* const kHeading = "corvane commit 1";
const char* const kKeepingHeading = "corvane commit 1 keeping originals";
const char* const kRestoreHeading = "corvane restore 1";

const char* headingOf(CommitRecord::Kind kind)
{
    switch (kind) {
    case CommitRecord::Kind::ConvertKeepingOriginals: return kKeepingHeading;
    case CommitRecord::Kind::Restore: return kRestoreHeading;
    case CommitRecord::Kind::Convert: break;
    }
    return kHeading;
}

} // namespace

bool CommitRecord::isNewFile(const std::string& name)
{
    // The name must be longer than the suffix: "a.corvane-new" is a new file, the bare
    // ".corvane-new" is not.
    const std::string suffix = kNewSuffix;
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void CommitRecord::write(const std::string& directory, const std::vector<std::string>& files, Kind kind)
{
    std::string text = std::string(headingOf(kind)) + "\n";
    for (const std::string& file : files)
        text += file + "\n";
    FileOperations& operations = FileOperations::current();
    const std::string path = joinPath(directory, kFileName);
    // Written beside its place and renamed: a record is there whole or not at all.
    const std::string pending = newPath(path);
    const FileOperations::File file = operations.create(pending, std::string());
    try {
        operations.write(file, text.data(), text.size());
        // Flushed before the rename, so the record's name never stands for unflushed content.
        operations.flush(file);
    } catch (...) {
        // The rename is not reached, so a record already in place stays as it was.
        operations.close(file);
        throw;
    }
    operations.close(file);
    operations.replace(pending, path);
}

std::optional<std::vector<std::string>> CommitRecord::read(const std::string& directory)
{
    const std::optional<Contents> contents = readContents(directory);
    if (!contents)
        return std::nullopt;
    return contents->files;
}

std::optional<CommitRecord::Contents> CommitRecord::readContents(const std::string& directory)
{
    std::ifstream in(systemPath(joinPath(directory, kFileName)), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    Contents contents;
    // Whole lines are compared, because the plain heading is also the beginning of the keeping
    // one.
    if (line == kKeepingHeading)
        contents.kind = Kind::ConvertKeepingOriginals;
    else if (line == kRestoreHeading)
        contents.kind = Kind::Restore;
    else if (line != kHeading)
        return std::nullopt;
    // A heading with no names after it gives an empty list, not nullopt.
    while (std::getline(in, line))
        if (!line.empty())
            contents.files.push_back(line);
    return contents;
}
