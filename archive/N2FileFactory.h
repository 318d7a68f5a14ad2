#pragma once

#include "archive/DatFile.h"
#include "archive/FileFactory.h"
#include "foundation/DirectoryPath.h"
#include "foundation/Handle.h"
#include "foundation/SubFile.h"

#include <map>
#include <string>

/// The factory of N2-engine track directories: a directory oval holds the
/// archive oval.dat and, optionally, loose files that override its members.
/// Every file object built is cached by name for the factory's lifetime.
class N2FileFactory : public FileFactory {
public:
    /// A prototype: bound to the current directory, with no archive. The
    /// program's one prototype is registered with the registry at start-up.
    N2FileFactory();
    /// A factory serving the directory; opens its archive for reading and
    /// writing, so XFileOpen naming the archive when it is missing.
    explicit N2FileFactory(const DirectoryPath& directory);

    /// The directory's factory. When it follows a recognition test of the
    /// same directory that could open the archive for writing, the clone
    /// takes over the archive that test opened instead of opening it again.
    Handle<FileFactory> cloneForDirectory(const DirectoryPath& directory) override;
    ~N2FileFactory() override;
    Handle<DatFile> datFile() override;
    /// name.cam, a GPL camera file.
    Handle<CamFile> openCam(const std::string& name) override;
    /// name and the extension, or name.mip when the extension is empty; a GPL
    /// texture for the extension "m16" exactly, an N2 texture otherwise.
    Handle<MipFile> openMip(const std::string& name, const std::string& extension) override;
    /// name.pcx, a loose file first, then the archive member.
    Handle<PcxFile> openPcx(const std::string& name) override;
    /// name.srb, an N2 sprite coloured by this factory's palette.
    Handle<SrbFile> openSrb(const std::string& name) override;
    /// name.3do, an N2 3D object file opening its textures through this factory.
    Handle<TdoFile> openTdo(const std::string& name) override;
    /// name.trk, an ICR2 track file.
    Handle<TrkFile> openTrk(const std::string& name) override;
    DirectoryPath directory() override;
    /// Whether the first 3DO member of the directory's archive begins with the
    /// id 3DO3. The archive is opened for reading and writing, or for reading
    /// alone when that fails; a recognised archive open for writing is kept
    /// for the clone that follows, and every test drops the one kept before.
    bool canHandleDirectory(const DirectoryPath& directory) override;

    /// The directory's full path, a separator, its name and ".dat".
    static std::string archivePath(const DirectoryPath& directory);
    /// A factory of the directory over its archive opened for reading alone,
    /// for a track that cannot be written: it reads what the track holds, and
    /// what it serves cannot be saved. XFileOpen naming the archive when it
    /// cannot be opened.
    static Handle<FileFactory> openForReading(const DirectoryPath& directory);

private:
    /// A factory serving the directory with its archive already open.
    N2FileFactory(const DirectoryPath& directory, const Handle<DatFile>& archive);

    /// The open algorithm shared by every file type: a cached object is
    /// returned as it is; otherwise the object is built from openFile(fileName)
    /// and cached under key only once it has been built.
    template <class T, class Build>
    Handle<T> openCached(std::map<std::string, Handle<T>>& cache, const std::string& key,
                         const std::string& fileName, Build build)
    {
        const auto cached = cache.find(key);
        if (cached != cache.end())
            return cached->second;
        const Handle<T> object = build(openFile(fileName));
        cache[key] = object;
        return object;
    }

    /// The file fileName of the directory (any directory part is dropped): the
    /// loose file when it opens (for reading and writing when it may be
    /// written, else for reading only), else the archive
    /// member of that name; XAssumption "N2 subfile not found" when neither exists.
    Handle<SubFile> openFile(const std::string& fileName);

    DirectoryPath mDirectory;
    Handle<DatFile> mArchive;
    // One cache per file type, keyed by name (MIP: name and extension).
    std::map<std::string, Handle<CamFile>> mCamCache;
    std::map<std::string, Handle<MipFile>> mMipCache;
    std::map<std::string, Handle<PcxFile>> mPcxCache;
    std::map<std::string, Handle<SrbFile>> mSrbCache;
    std::map<std::string, Handle<TdoFile>> mTdoCache;
    std::map<std::string, Handle<TrkFile>> mTrkCache;
    /// A prototype's: the archive its last recognition test opened for
    /// writing and recognised, and the full path of that test's directory.
    Handle<DatFile> mRecognisedArchive;
    std::string mRecognisedDirectory;
};
