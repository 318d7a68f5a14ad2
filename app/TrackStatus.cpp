#include "app/TrackStatus.h"

#include "app/ReferencePalette.h"
#include "archive/FileFactory.h"
#include "archive/FileFactoryRegistry.h"
#include "foundation/DirectoryPath.h"
#include "images/TrackPalette.h"

#include <exception>

TrackStatus TrackStatus::of(const std::string& name, const std::string& trackDirectory, const ReferencePalette& reference)
{
    TrackStatus status{name, State::Error, {}};
    try {
        const DirectoryPath directory(trackDirectory, DirectoryPath::KnownDirectory());
        const Handle<FileFactory> factory = FileFactoryRegistry::instance().factoryForDirectory(directory);
        const Handle<Palette> palette = trackPalette(factory.get());
        status.state = conforms(*palette, reference) ? State::Ok : State::Unconverted;
    } catch (const std::exception& e) {
        status.error = e.what();
    }
    return status;
}
