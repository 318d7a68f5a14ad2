#include "archive/N2FileFactory.h"

#include "archive/FileFactoryRegistry.h"
#include "archive/N2FileSource.h"
#include "foundation/FilePath.h"
#include "foundation/Id.h"
#include "foundation/LittleEndian.h"
#include "foundation/NameParts.h"
#include "images/MipFile.h"
#include "images/PcxFile.h"
#include "images/SrbFile.h"
#include "images/TrackPalette.h"
#include "objects3d/N2TdoLayout.h"
#include "objects3d/TdoFile.h"
#include "platform/NameCase.h"
#include "platform/PathSeparator.h"
#include "platform/ResolvePath.h"
#include "tracks/CamFile.h"
#include "tracks/TrkFile.h"

N2FileFactory::N2FileFactory() : mDirectory(".")
{
}

N2FileFactory::N2FileFactory(const DirectoryPath& directory)
    : mDirectory(directory), mArchive(new DatFile(archivePath(directory), FileStream::Access::Read))
{
    mArchive->close();
}

N2FileFactory::N2FileFactory(const DirectoryPath& directory, const Handle<DatFile>& archive)
    : mDirectory(directory), mArchive(archive)
{
}

Handle<FileFactory> N2FileFactory::cloneForDirectory(const DirectoryPath& directory)
{
    return Handle<FileFactory>(new N2FileFactory(directory));
}

// The members' reverse order: the caches, then the archive, then the directory.
N2FileFactory::~N2FileFactory() = default;

Handle<DatFile> N2FileFactory::datFile()
{
    return mArchive;
}

Handle<PcxFile> N2FileFactory::openPcx(const std::string& name)
{
    return openCached(mPcxCache, name, name + ".pcx",
                      [](const Handle<SubFile>& file) { return Handle<PcxFile>(new PcxFile(file)); });
}

DirectoryPath N2FileFactory::directory()
{
    return mDirectory;
}

namespace {

/// Whether the archive's first 3DO member begins with the id 3DO3; only the
/// first decides.
bool recognises(const DatFile& archive)
{
    for (std::uint32_t i = 0; i < archive.memberCount(); ++i) {
        const Handle<SubFile> member = archive.member(i);
        if (!equalIgnoringCase(member->extension(), "3do"))
            continue;
        unsigned char id[4];
        member->seek(0);
        member->read(sizeof id, id);
        return readU32(id) == N2TdoLayout::kFileId;
    }
    return false;
}

/// Whether the name is its own last component as the expansion of a path
/// would give it: no separator, and no trailing dot or space, which Windows
/// drops. Such a name needs no expansion (which asks for the current directory).
bool plainFileName(const std::string& name)
{
    if (name.empty() || name.back() == '.' || name.back() == ' ')
        return false;
    for (const char c : name)
        if (isNameSeparator(c))
            return false;
    return true;
}

} // namespace

std::optional<std::string> N2FileFactory::listedFile(const std::vector<std::string>& names, const std::string& name) const
{
    const std::optional<std::string> found = N2FileSource::listedName(names, name);
    if (!found)
        return std::nullopt;
    return joinPath(mDirectory.fullPath(), *found);
}

bool N2FileFactory::canHandleDirectory(const DirectoryPath& directory)
{
    const DatFile archive(archivePath(directory), FileStream::Access::Read);
    return recognises(archive);
}

Handle<FileFactory> N2FileFactory::recogniseDirectory(const DirectoryPath& directory)
{
    return recognise(directory, nullptr);
}

Handle<FileFactory> N2FileFactory::recogniseListedDirectory(const DirectoryPath& directory,
                                                            const std::vector<std::string>& names)
{
    return recognise(directory, &names);
}

Handle<FileFactory> N2FileFactory::recognise(const DirectoryPath& directory, const std::vector<std::string>* names)
{
    const Handle<DatFile> archive(new DatFile(archivePath(directory), FileStream::Access::Read));
    // Closed when the test ends, recognised or not, as after every operation.
    const FileStream::Hold open = archive->hold();
    if (!recognises(*archive))
        return Handle<FileFactory>();
    const Handle<N2FileFactory> factory(new N2FileFactory(directory, archive));
    // Every user of a track's factory asks first for its palette: read while
    // the archive is open for the test, it costs no open of its own. A
    // palette that cannot be read is left to that request, which tries
    // again and reports why.
    // The listing serves this read only: the files may change after it.
    factory->mListedNames = names;
    try {
        factory->openPcx(kTrackPaletteName);
    } catch (const std::exception&) {
    }
    factory->mListedNames = nullptr;
    return factory;
}

FileStream::Hold N2FileFactory::holdArchive() const
{
    return mArchive.isEmpty() ? FileStream::Hold(Handle<FileStream>()) : mArchive->hold();
}

std::string N2FileFactory::archivePath(const DirectoryPath& directory)
{
    return joinPath(directory.fullPath(), directory.name() + ".dat");
}

Handle<SubFile> N2FileFactory::openFile(const std::string& fileName)
{
    // A name from the games' files: its directory part goes by their rules
    // on every system, the rest as the system expands it.
    std::string name = fileName;
    if (!plainFileName(name)) {
        name = splitName(fileName).fileName;
        if (!name.empty() && !plainFileName(name))
            name = FilePath(name).fileName();
    }
    // No open is tried when there is no file of that name in any letter case.
    const std::optional<std::string> loose = mListedNames != nullptr
        ? listedFile(*mListedNames, name)
        : resolveLikelyMissingPath(joinPath(mDirectory.fullPath(), name));
    const N2FileSource source = N2FileSource::find(loose, *mArchive, name);
    return source.loose.isEmpty() ? source.member : source.loose;
}

namespace {

// Built first and registered once complete: the registry this creates then
// installs its exit handler after the prototype exists and so is destroyed
// before it.
N2FileFactory sPrototype;
[[maybe_unused]] const bool sPrototypeRegistered = (FileFactoryRegistry::instance().registerPrototype(&sPrototype), true);

} // namespace
