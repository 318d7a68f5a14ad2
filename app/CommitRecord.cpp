#include "app/CommitRecord.h"

#include "platform/FileOperations.h"
#include "platform/PathSeparator.h"

#include <fstream>

namespace {

/// The record's first line; the files follow, one name a line.
const char* const kHeading = "corvane commit 1";

} // namespace

bool CommitRecord::isNewFile(const std::string& name)
{
    const std::string suffix = kNewSuffix;
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void CommitRecord::write(const std::string& directory, const std::vector<std::string>& files)
{
    std::string text = std::string(kHeading) + "\n";
    for (const std::string& file : files)
        text += file + "\n";
    FileOperations& operations = FileOperations::current();
    const std::string path = joinPath(directory, kFileName);
    // Written beside its place and renamed: a record is there whole or not at all.
    const std::string pending = newPath(path);
    const FileOperations::File file = operations.create(pending, std::string());
    try {
        operations.write(file, text.data(), text.size());
        operations.flush(file);
    } catch (...) {
        operations.close(file);
        throw;
    }
    operations.close(file);
    operations.replace(pending, path);
}

std::optional<std::vector<std::string>> CommitRecord::read(const std::string& directory)
{
    std::ifstream in(joinPath(directory, kFileName), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string line;
    if (!std::getline(in, line) || line != kHeading)
        return std::nullopt;
    std::vector<std::string> files;
    while (std::getline(in, line))
        if (!line.empty())
            files.push_back(line);
    return files;
}
