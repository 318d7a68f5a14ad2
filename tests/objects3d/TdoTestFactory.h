#pragma once

#include "archive/DatFile.h"
#include "archive/FileFactory.h"
#include "foundation/Palette.h"
#include "images/MipFile.h"
#include "images/PcxFile.h"
#include "objects3d/N2TdoFile.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <map>
#include <string>
#include <vector>

/// A texture of given level sizes and nothing else, for the fix-up pass.
class FakeMip : public MipFile {
public:
    /// One level per size, {width, height}.
    explicit FakeMip(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& sizes);

    std::uint32_t levelCount() override { return std::uint32_t(mLevels.size()); }
    Handle<Bitmap> level(std::uint32_t index) override { return mLevels[index]; }
    Handle<Bitmap> levelBitmap(std::uint32_t index) override { return mLevels[index]; }
    bool isIndexed() override { return true; }
    bool levelsHavePalettes() override { return false; }
    Handle<Palette> palette() override { return {}; }
    Handle<Palette> paletteHandle() override { return {}; }
    Colour averageColour() override { return {}; }
    std::uint8_t redBits() override { return 8; }
    std::uint8_t greenBits() override { return 8; }
    std::uint8_t blueBits() override { return 8; }
    std::uint8_t alphaBits() override { return 8; }
    std::int32_t transparency() override { return 0; }
    bool repeatsU() override { return true; }
    bool repeatsV() override { return true; }
    std::int32_t attributeCount() override { return 0; }
    std::int32_t attribute(std::int32_t) override { return 0; }
    void write() override {}

private:
    std::vector<Handle<Bitmap>> mLevels;
};

/// The factory of one track directory in a temporary folder: a real sunny.pcx
/// for the palette, 3DO files written by the test, and fake textures by name.
class TdoTestFactory : public FileFactory {
public:
    /// The palette entry i is (i, 255 - i, i / 2, 255).
    explicit TdoTestFactory(const std::string& trackName = "oval");

    Handle<FileFactory> cloneForDirectory(const DirectoryPath& directory) override;
    Handle<DatFile> datFile() override { return {}; }
    Handle<MipFile> openMip(const std::string& name, const std::string& extension) override;
    Handle<PcxFile> openPcx(const std::string& name) override;
    Handle<TdoFile> openTdo(const std::string& name) override;
    DirectoryPath directory() override;
    bool canHandleDirectory(const DirectoryPath&) override { return false; }

    /// Serves openMip of name with a texture of these level sizes.
    void addTexture(const std::string& name, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& sizes);
    /// Writes name.3do into the track directory and reads it.
    Handle<N2TdoFile> read(const std::vector<unsigned char>& bytes, const std::string& name = "object");
    std::string pathOf(const std::string& fileName) const;
    /// A new empty file of the track directory, to write records into.
    Handle<SubFile> createFile(const std::string& fileName);
    std::vector<unsigned char> fileBytes(const std::string& fileName) const;

    Handle<Palette> palette() { return openPcx("sunny")->paletteHandle(); }
    /// Every openMip call as "name.extension".
    std::vector<std::string> mipRequests;

private:
    TemporaryDirectory mRoot;
    std::string mTrackName;
    Handle<PcxFile> mSunny;
    std::map<std::string, Handle<MipFile>> mTextures;
};
