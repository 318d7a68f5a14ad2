/*
 * Refuses to open any of the file types named here, and provides the steps that match a factory to
 * a directory. Each open method ignores its arguments and throws XAssumption, so no file is
 * touched. Recognition instead answers with a handle, which is empty when the directory is not one
 * this factory handles.
 */
#include "archive/FileFactory.h"

#include "foundation/XAssumption.h"

namespace {

// The MIP, SRB and TDO texts each serve two methods, so the message does not tell which of the
// pair was called.
constexpr const char* kCamNotSupported = "CAM files not supported";
constexpr const char* kMipNotSupported = "MIP files not supported";
constexpr const char* kPbfNotSupported = "PBF files not supported";
constexpr const char* kPcxNotSupported = "PCX files not supported";
constexpr const char* kSrbNotSupported = "SRB files not supported";
constexpr const char* kTdoNotSupported = "TDO files not supported";
constexpr const char* kTrkNotSupported = "TRK files not supported";

} // namespace

Handle<CamFile> FileFactory::openCam(const std::string&)
{
    throw XAssumption(kCamNotSupported);
}

Handle<MipFile> FileFactory::openMip(const std::string&, const std::string&)
{
    throw XAssumption(kMipNotSupported);
}

void FileFactory::openPbf(const std::string&)
{
    throw XAssumption(kPbfNotSupported);
}

Handle<PcxFile> FileFactory::openPcx(const std::string&)
{
    throw XAssumption(kPcxNotSupported);
}

Handle<SrbFile> FileFactory::openSrb(const std::string&)
{
    throw XAssumption(kSrbNotSupported);
}

Handle<TdoFile> FileFactory::openTdo(const std::string&)
{
    throw XAssumption(kTdoNotSupported);
}

Handle<TrkFile> FileFactory::openTrk(const std::string&)
{
    throw XAssumption(kTrkNotSupported);
}

Handle<MipFile> FileFactory::openMipAlt(const std::string&, const std::string&)
{
    throw XAssumption(kMipNotSupported);
}

Handle<SrbFile> FileFactory::openSrbAlt(const std::string&)
{
    throw XAssumption(kSrbNotSupported);
}

Handle<TdoFile> FileFactory::openTdoAlt(const std::string&)
{
    throw XAssumption(kTdoNotSupported);
}

// cloneForDirectory is reached only after canHandleDirectory has agreed; callers must check for an
// empty handle.
Handle<FileFactory> FileFactory::recogniseDirectory(const DirectoryPath& directory)
{
    if (!canHandleDirectory(directory))
        return Handle<FileFactory>();
    return cloneForDirectory(directory);
}

// Ignores the list of names, so the answer is the same as from recogniseDirectory.
Handle<FileFactory> FileFactory::recogniseListedDirectory(const DirectoryPath& directory, const std::vector<std::string>&)
{
    return recogniseDirectory(directory);
}
