#pragma once

#include "archive/DatFile.h"
#include "archive/FileFactory.h"
#include "foundation/DirectoryPath.h"
#include "foundation/Handle.h"
#include "foundation/SubFile.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

/// The factory of N2-engine track directories: a directory oval holds the
/// archive oval.dat and, optionally, loose files that override its members.
/// Every file object built is cached by name for the factory's lifetime, with
/// the archive's directory; no file is held open between operations, so a
/// game of any number of tracks fits any limit of open files, and a track's
/// folder can be renamed or removed while the program runs.
class N2FileFactory : public FileFactory {
public:
    /// A prototype: bound to the current directory, with no archive. The
    /// program's one prototype is registered with the registry at start-up.
    N2FileFactory();
    /// A factory serving the directory; reads its archive's directory (for
    /// reading only: a write opens it again for writing), so XFileOpen naming
    /// the archive when it is missing.
    explicit N2FileFactory(const DirectoryPath& directory);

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
    /// id 3DO3. The archive is opened for reading only and closed again.
    bool canHandleDirectory(const DirectoryPath& directory) override;
    /// The recognition test, whose archive, recognised, serves the factory
    /// built for the directory: one open of the archive for both.
    Handle<FileFactory> recogniseDirectory(const DirectoryPath& directory) override;
    /// recogniseDirectory, the palette's loose file looked for among names.
    Handle<FileFactory> recogniseListedDirectory(const DirectoryPath& directory,
                                                 const std::vector<std::string>& names) override;

    /// The directory's full path, a separator, its name and ".dat".
    static std::string archivePath(const DirectoryPath& directory);

private:
    /// A factory serving the directory with its archive already read.
    N2FileFactory(const DirectoryPath& directory, const Handle<DatFile>& archive);

    /// The open algorithm shared by every file type: a cached object is
    /// returned as it is; otherwise the object is built from openFile(fileName)
    /// and cached under key only once it has been built. The files it reads
    /// are open while it is built (a reader's many small reads cost one open)
    /// and closed when the operation ends, however it ends.
    template <class T, class Build>
    Handle<T> openCached(std::map<std::string, Handle<T>>& cache, const std::string& key,
                         const std::string& fileName, Build build)
    {
        const auto cached = cache.find(key);
        if (cached != cache.end())
            return cached->second;
        const FileStream::Hold archive = holdArchive();
        const Handle<SubFile> file = openFile(fileName);
        const FileStream::Hold open = file->hold();
        const Handle<T> object = build(file);
        cache[key] = object;
        return object;
    }

    /// The recognition of both recogniseDirectory and recogniseListedDirectory.
    Handle<FileFactory> recognise(const DirectoryPath& directory, const std::vector<std::string>* names);

    /// Keeps the archive open for one operation; nothing for the prototype,
    /// which has none.
    FileStream::Hold holdArchive() const;

    /// The file fileName of the directory (any directory part is dropped), as
    /// N2FileSource finds it: the loose file in any letter case when there is
    /// one that opens for reading, else the archive member of that name;
    /// XAssumption "N2 subfile not found" when neither exists. A loose file
    /// that is a FIFO, a device or a socket is refused with XGeneral naming it.
    Handle<SubFile> openFile(const std::string& fileName);
    /// The path of the loose file name among the listed names, as
    /// resolveLikelyMissingPath would find it; nothing when none is there.
    std::optional<std::string> listedFile(const std::vector<std::string>& names, const std::string& name) const;

    DirectoryPath mDirectory;
    Handle<DatFile> mArchive;
    /// While the recognition reads the palette: the directory's entries as
    /// its caller listed them, where openFile looks for loose files.
    const std::vector<std::string>* mListedNames = nullptr;
    // One cache per file type, keyed by name (MIP: name and extension).
    std::map<std::string, Handle<CamFile>> mCamCache;
    std::map<std::string, Handle<MipFile>> mMipCache;
    std::map<std::string, Handle<PcxFile>> mPcxCache;
    std::map<std::string, Handle<SrbFile>> mSrbCache;
    std::map<std::string, Handle<TdoFile>> mTdoCache;
    std::map<std::string, Handle<TrkFile>> mTrkCache;
};
