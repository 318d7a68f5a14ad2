#pragma once

#include "foundation/DirectoryPath.h"
#include "foundation/Handle.h"

#include <string>
#include <vector>

class CamFile;
class DatFile;
class MipFile;
class PcxFile;
class SrbFile;
class TdoFile;
class TrkFile;

/// Opens the files of one track directory by type and name, whichever game
/// the directory belongs to. Names come without extension; the factory adds
/// the type's own. Operations a game does not provide raise XAssumption.
class FileFactory {
public:
    virtual Handle<FileFactory> cloneForDirectory(const DirectoryPath& directory) = 0;
    virtual ~FileFactory() = default;
    virtual Handle<DatFile> datFile() = 0;
    virtual Handle<CamFile> openCam(const std::string& name);
    virtual Handle<MipFile> openMip(const std::string& name, const std::string& extension);
    virtual void openPbf(const std::string& name);
    virtual Handle<PcxFile> openPcx(const std::string& name);
    virtual Handle<SrbFile> openSrb(const std::string& name);
    virtual Handle<TdoFile> openTdo(const std::string& name);
    virtual Handle<TrkFile> openTrk(const std::string& name);
    virtual Handle<MipFile> openMipAlt(const std::string& name, const std::string& extension);
    virtual Handle<SrbFile> openSrbAlt(const std::string& name);
    virtual Handle<TdoFile> openTdoAlt(const std::string& name);
    virtual DirectoryPath directory() = 0;
    virtual bool canHandleDirectory(const DirectoryPath& directory) = 0;
    /// The directory's factory when this class of factory recognises it, an
    /// empty handle when it does not: the recognition test and the clone in
    /// one call, so that what the test read serves the factory. By default
    /// canHandleDirectory, then cloneForDirectory.
    virtual Handle<FileFactory> recogniseDirectory(const DirectoryPath& directory);
    /// recogniseDirectory for a caller that has just listed the directory:
    /// names are its entries, among which the recognition looks for loose
    /// files instead of asking the system again. By default recogniseDirectory.
    virtual Handle<FileFactory> recogniseListedDirectory(const DirectoryPath& directory,
                                                         const std::vector<std::string>& names);
};
