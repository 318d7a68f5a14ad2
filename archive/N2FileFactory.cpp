#include "archive/N2FileFactory.h"

#include "archive/FileFactoryRegistry.h"
#include "foundation/FilePath.h"
#include "foundation/Id.h"
#include "foundation/LittleEndian.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileOpen.h"
#include "images/MipFile.h"
#include "images/PcxFile.h"
#include "images/SrbFile.h"
#include "objects3d/N2TdoLayout.h"
#include "objects3d/TdoFile.h"
#include "platform/NameCase.h"
#include "platform/PathSeparator.h"
#include "platform/ResolvePath.h"
#include "tracks/CamFile.h"
#include "tracks/TrkFile.h"

namespace {

constexpr const char* kSubfileNotFound = "N2 subfile not found";

} // namespace

N2FileFactory::N2FileFactory() : mDirectory(".")
{
}

N2FileFactory::N2FileFactory(const DirectoryPath& directory)
    : mDirectory(directory), mArchive(new DatFile(archivePath(directory), true))
{
}

N2FileFactory::N2FileFactory(const DirectoryPath& directory, const Handle<DatFile>& archive)
    : mDirectory(directory), mArchive(archive)
{
}

Handle<FileFactory> N2FileFactory::cloneForDirectory(const DirectoryPath& directory)
{
    // Handed over once: a second clone opens its own.
    Handle<DatFile> recognised;
    if (!mRecognisedArchive.isEmpty() && mRecognisedDirectory == directory.fullPath())
        recognised = mRecognisedArchive;
    mRecognisedArchive.release();
    mRecognisedDirectory.clear();
    if (!recognised.isEmpty())
        return Handle<FileFactory>(new N2FileFactory(directory, recognised));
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

bool N2FileFactory::canHandleDirectory(const DirectoryPath& directory)
{
    mRecognisedArchive.release();
    mRecognisedDirectory.clear();

    // The clone that follows a recognition needs the archive open for
    // writing, so the test opens it that way when it can; an archive that
    // cannot be written is still tested, read-only, and the clone then
    // reports that it cannot open it.
    const std::string path = archivePath(directory);
    Handle<DatFile> archive;
    bool writable = true;
    try {
        archive.reset(new DatFile(path, true));
    } catch (const XFileOpen&) {
        writable = false;
    }
    if (!writable)
        archive.reset(new DatFile(path, false));

    for (std::uint32_t i = 0; i < archive->memberCount(); ++i) {
        const Handle<SubFile> member = archive->member(i);
        if (!equalIgnoringCase(member->extension(), "3do"))
            continue;
        // Only the first 3DO member decides.
        unsigned char id[4];
        member->seek(0);
        member->read(sizeof id, id);
        const bool recognised = readU32(id) == N2TdoLayout::kFileId;
        if (recognised && writable) {
            mRecognisedArchive = archive;
            mRecognisedDirectory = directory.fullPath();
        }
        return recognised;
    }
    return false;
}

Handle<FileFactory> N2FileFactory::openForReading(const DirectoryPath& directory)
{
    const Handle<DatFile> archive(new DatFile(archivePath(directory), false));
    return Handle<FileFactory>(new N2FileFactory(directory, archive));
}

std::string N2FileFactory::archivePath(const DirectoryPath& directory)
{
    return joinPath(directory.fullPath(), directory.name() + ".dat");
}

Handle<SubFile> N2FileFactory::openFile(const std::string& fileName)
{
    const std::string name = FilePath(fileName).fileName();
    const std::string loose = joinPath(mDirectory.fullPath(), name);
    // No open is tried when there is no file of that name in any letter case.
    if (resolveLikelyMissingPath(loose)) {
        try {
            return Handle<SubFile>(new SubFile(loose, false));
        } catch (const XFileOpen&) {
            // The game reads a loose file it may not write all the same.
        }
        try {
            return SubFile::openForReading(loose);
        } catch (const XFileOpen&) {
            // No loose file that opens at all: the archive's member.
        }
    }
    const Handle<SubFile> member = mArchive->findMember(name);
    if (member.isEmpty())
        throw XAssumption(kSubfileNotFound);
    return member;
}

namespace {

// Built first and registered once complete: the registry this creates then
// installs its exit handler after the prototype exists and so is destroyed
// before it.
N2FileFactory sPrototype;
[[maybe_unused]] const bool sPrototypeRegistered = (FileFactoryRegistry::instance().registerPrototype(&sPrototype), true);

} // namespace
