/*
 * Sets up a track directory on disk and serves N2 subfiles from it, so that tests can read 3DO
 * bytes they have just built through the ordinary factory interface. Textures come from a map
 * filled by addTexture, the palette from a sunny.pcx written by the constructor, and 3DO files
 * from disk. An unknown texture, or a PCX other than sunny, raises an assumption error.
 */
#include "tests/objects3d/TdoTestFactory.h"

#include "foundation/XAssumption.h"
#include "tests/fixtures/PcxBytes.h"

FakeMip::FakeMip(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& sizes) : MipFile(Handle<SubFile>())
{
    // The pair is width first, Bitmap takes the height first.
    for (const auto& [width, height] : sizes)
        mLevels.push_back(Handle<Bitmap>(new Bitmap(height, width)));
}

TdoTestFactory::TdoTestFactory(const std::string& trackName) : mTrackName(trackName)
{
    // The directory comes first, since sunny.pcx is written into it.
    mRoot.makeDirectory(trackName);
    Palette palette(256);
    for (int i = 0; i < 256; ++i)
        palette.setColourAt(std::size_t(i), Colour(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 255));
    mRoot.writeFile(trackName + "/sunny.pcx", pcxBytes(palette));
}

Handle<FileFactory> TdoTestFactory::cloneForDirectory(const DirectoryPath&)
{
    throw XAssumption("not a prototype");
}

Handle<MipFile> TdoTestFactory::openMip(const std::string& name, const std::string& extension)
{
    // Logged before the lookup, so a request for an unknown texture is recorded too. The extension
    // plays no part in the lookup.
    mipRequests.push_back(name + "." + extension);
    const auto found = mTextures.find(name);
    if (found == mTextures.end())
        throw XAssumption("N2 subfile not found");
    return found->second;
}

Handle<PcxFile> TdoTestFactory::openPcx(const std::string& name)
{
    if (name != "sunny")
        throw XAssumption("N2 subfile not found");
    // Opened on first use and kept, so later calls share one PcxFile.
    if (mSunny.isEmpty())
        mSunny = Handle<PcxFile>(new PcxFile(Handle<SubFile>(new SubFile(pathOf("sunny.pcx"), false))));
    return mSunny;
}

Handle<TdoFile> TdoTestFactory::openTdo(const std::string& name)
{
    return Handle<TdoFile>(new N2TdoFile(Handle<SubFile>(new SubFile(pathOf(name + ".3do"), false)), this));
}

DirectoryPath TdoTestFactory::directory()
{
    return DirectoryPath(mRoot.pathOf(mTrackName));
}

void TdoTestFactory::addTexture(const std::string& name, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& sizes)
{
    mTextures[name] = Handle<MipFile>(new FakeMip(sizes));
}

Handle<N2TdoFile> TdoTestFactory::read(const std::vector<unsigned char>& bytes, const std::string& name)
{
    mRoot.writeFile(mTrackName + "/" + name + ".3do", bytes);
    return Handle<N2TdoFile>(new N2TdoFile(Handle<SubFile>(new SubFile(pathOf(name + ".3do"), false)), this));
}

std::string TdoTestFactory::pathOf(const std::string& fileName) const
{
    return mRoot.pathOf(mTrackName + "/" + fileName);
}

Handle<SubFile> TdoTestFactory::createFile(const std::string& fileName)
{
    return Handle<SubFile>(new SubFile(pathOf(fileName), true));
}

std::vector<unsigned char> TdoTestFactory::fileBytes(const std::string& fileName) const
{
    return mRoot.readFile(mTrackName + "/" + fileName);
}
