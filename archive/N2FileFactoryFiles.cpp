#include "archive/N2FileFactory.h"

#include "images/GPLMipFile.h"
#include "images/N2MipFile.h"
#include "images/N2SrbFile.h"
#include "objects3d/N2TdoFile.h"
#include "tracks/GPLCamFile.h"
#include "tracks/ICR2TrkFile.h"

// The open operations of the file types beyond PCX: each runs the shared
// algorithm with its own cache, key, file name and reader.

Handle<CamFile> N2FileFactory::openCam(const std::string& name)
{
    return openCached(mCamCache, name, name + ".cam",
                      [](const Handle<SubFile>& file) { return Handle<CamFile>(new GPLCamFile(file)); });
}

Handle<MipFile> N2FileFactory::openMip(const std::string& name, const std::string& extension)
{
    const std::string key = name + "." + (extension.empty() ? std::string("mip") : extension);
    // The extension as passed decides, not the key: only "m16" in lower case
    // is a GPL texture.
    const bool gpl = extension == "m16";
    return openCached(mMipCache, key, key, [this, gpl](const Handle<SubFile>& file) {
        return gpl ? Handle<MipFile>(new GPLMipFile(file)) : Handle<MipFile>(new N2MipFile(file, this));
    });
}

Handle<SrbFile> N2FileFactory::openSrb(const std::string& name)
{
    return openCached(mSrbCache, name, name + ".srb",
                      [this](const Handle<SubFile>& file) { return Handle<SrbFile>(new N2SrbFile(file, this)); });
}

Handle<TdoFile> N2FileFactory::openTdo(const std::string& name)
{
    return openCached(mTdoCache, name, name + ".3do",
                      [this](const Handle<SubFile>& file) { return Handle<TdoFile>(new N2TdoFile(file, this)); });
}

Handle<TrkFile> N2FileFactory::openTrk(const std::string& name)
{
    return openCached(mTrkCache, name, name + ".trk",
                      [](const Handle<SubFile>& file) { return Handle<TrkFile>(new ICR2TrkFile(file)); });
}
