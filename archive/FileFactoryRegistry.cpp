/*
 * Finds the factory for a directory by asking the registered prototypes in turn until one returns
 * a non-empty handle. factoryForDirectory and the forget functions share a cache keyed by full
 * path, while readDirectory runs the same search and leaves that cache alone. Prototypes are held
 * as raw pointers, so they must be registered before the lookups that need them and outlive those
 * lookups.
 */
#include "archive/FileFactoryRegistry.h"

#include "foundation/XAssumption.h"

#include <cstdlib>

namespace {

constexpr const char* kUnknownGame = "Couldn't determine game for directory";

FileFactoryRegistry* sInstance = nullptr;

void destroyInstance()
{
    delete sInstance;
    // Cleared so that a later instance() would build a new, empty registry rather than return the
    // deleted one.
    sInstance = nullptr;
}

} // namespace

FileFactoryRegistry& FileFactoryRegistry::instance()
{
    if (sInstance == nullptr) {
        sInstance = new FileFactoryRegistry;
        // Installed when the registry is created, which the prototypes' own
        // registration does once they are built: handlers and static
        // destructors run in reverse order, so the registry, with the
        // factories it caches, goes before the prototypes.
        std::atexit(destroyInstance);
    }
    return *sInstance;
}

void FileFactoryRegistry::registerPrototype(FileFactory* prototype)
{
    // Registration order is search order: when two prototypes recognise one directory, the earlier
    // one wins.
    mPrototypes.push_back(prototype);
}

Handle<FileFactory> FileFactoryRegistry::factoryForDirectory(const DirectoryPath& directory)
{
    const std::string key = directory.fullPath();
    const auto cached = mCache.find(key);
    if (cached != mCache.end())
        return cached->second;

    for (FileFactory* prototype : mPrototypes) {
        const Handle<FileFactory> factory = prototype->recogniseDirectory(directory);
        if (!factory.isEmpty()) {
            mCache[key] = factory;
            return factory;
        }
    }
    throw XAssumption(kUnknownGame);
}

Handle<FileFactory> FileFactoryRegistry::readDirectory(const DirectoryPath& directory, const std::vector<std::string>* names)
{
    for (FileFactory* prototype : mPrototypes) {
        const Handle<FileFactory> factory = names == nullptr ? prototype->recogniseDirectory(directory)
                                                             : prototype->recogniseListedDirectory(directory, *names);
        if (!factory.isEmpty())
            return factory;
    }
    throw XAssumption(kUnknownGame);
}

void FileFactoryRegistry::forgetDirectory(const DirectoryPath& directory)
{
    // Erasing an absent key does nothing, so no lookup is needed first.
    mCache.erase(directory.fullPath());
}

void FileFactoryRegistry::forgetAll()
{
    mCache.clear();
}

bool FileFactoryRegistry::hasFactoryFor(const DirectoryPath& directory) const
{
    return mCache.count(directory.fullPath()) != 0;
}
