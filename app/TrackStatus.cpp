#include "app/TrackStatus.h"

#include "app/ReferencePalette.h"
#include "app/SystemReason.h"
#include "app/TrackTransaction.h"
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
        // An interrupted conversion is finished or undone before the track is
        // read, unless the registry serves it from what it read before, as a
        // rescan does; a conversion in progress elsewhere shows the track busy.
        if (!FileFactoryRegistry::instance().hasFactoryFor(directory))
            TrackTransaction::recover(directory.fullPath(), TrackLock::Wait::Never);
        const Handle<FileFactory> factory = FileFactoryRegistry::instance().factoryForDirectory(directory);
        const Handle<Palette> palette = trackPalette(factory.get());
        status.state = conforms(*palette, reference) ? State::Ok : State::Unconverted;
    } catch (const std::exception& e) {
        status.error = withSystemReason(e);
    }
    return status;
}
