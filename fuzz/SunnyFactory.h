#pragma once

#include "archive/FileFactory.h"
#include "foundation/Handle.h"

#include <string>

/// A factory that serves one file, the "sunny" PCX of a fixed palette
/// (samplePalette(1) of the fixture builder), for the readers that take their
/// colours from the track palette. Every other request is refused as a track
/// without that file refuses it. One object serves a whole fuzzing run.
class SunnyFactory : public FileFactory {
public:
    SunnyFactory();
    ~SunnyFactory() override;

    Handle<FileFactory> cloneForDirectory(const DirectoryPath& directory) override;
    Handle<DatFile> datFile() override;
    Handle<PcxFile> openPcx(const std::string& name) override;
    DirectoryPath directory() override;
    bool canHandleDirectory(const DirectoryPath& directory) override;

private:
    Handle<PcxFile> mSunny;
};
