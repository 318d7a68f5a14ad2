#pragma once

#include "archive/FileFactory.h"
#include "foundation/DirectoryPath.h"
#include "foundation/Handle.h"

#include <unordered_map>
#include <string>
#include <vector>

/// Finds the factory of a track directory: the first registered prototype
/// that recognises the directory is cloned for it, and the clone serves that
/// directory (by full path, letter case significant) for the rest of the run.
class FileFactoryRegistry {
public:
    /// The process's registry, created on the first call and destroyed by an
    /// exit handler. The program uses only this one; tests may build their own.
    static FileFactoryRegistry& instance();

    FileFactoryRegistry() = default;
    FileFactoryRegistry(const FileFactoryRegistry&) = delete;
    FileFactoryRegistry& operator=(const FileFactoryRegistry&) = delete;

    /// Appends a prototype, which the registry uses but does not own.
    void registerPrototype(FileFactory* prototype);

    /// The cached factory of the directory, or the factory of the first
    /// prototype that recognises it (FileFactory::recogniseDirectory).
    /// XAssumption "Couldn't determine game for directory" when none does; a
    /// recognition test's or clone's error propagates. A failed lookup caches
    /// nothing. No factory holds a file open between its operations.
    Handle<FileFactory> factoryForDirectory(const DirectoryPath& directory);

    /// The directory's factory found as factoryForDirectory finds one, but
    /// neither taken from the cache nor kept in it: for a scan, which keeps
    /// what it read of each track rather than its factory. names, when given,
    /// are the directory's entries as the caller has just listed them
    /// (FileFactory::recogniseListedDirectory). Raises as factoryForDirectory.
    Handle<FileFactory> readDirectory(const DirectoryPath& directory, const std::vector<std::string>* names = nullptr);

    /// Whether a factory of the directory is cached, so it is not read again.
    bool hasFactoryFor(const DirectoryPath& directory) const;

    /// Drops the factory cached for the directory, if any: its files were
    /// replaced, so the next request reads them afresh, and the old archive
    /// is no longer held open.
    void forgetDirectory(const DirectoryPath& directory);
    /// Drops every cached factory: the next request of each directory reads
    /// its files afresh, seeing what other programs changed meanwhile.
    void forgetAll();

private:
    std::unordered_map<std::string, Handle<FileFactory>> mCache;
    std::vector<FileFactory*> mPrototypes;
};
