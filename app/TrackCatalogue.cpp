#include "app/TrackCatalogue.h"

#include "app/TrackPaths.h"
#include "app/TrackRecovery.h"
#include "archive/FileFactoryRegistry.h"
#include "foundation/DirectoryPath.h"
#include "images/TrackPalette.h"
#include "platform/DirectoryEnumeration.h"

#include <exception>

void scanTracks(const std::string& gameDirectory, ListBox& unconverted, ListBox& ok, const ReferencePalette& reference,
    Shell& shell)
{
    unconverted.resetContent();
    ok.resetContent();
    if (gameDirectory.empty())
        return;

    try {
        // Closed when the scan ends, also by an error.
        DirectoryEnumeration tracks(trackPattern(gameDirectory));
        DirectoryEnumeration::Entry entry;
        while (tracks.next(entry)) {
            if (!entry.isDirectory || entry.name == "." || entry.name == "..")
                continue;
            // The enumeration has just said it is a directory.
            const DirectoryPath directory(trackDirectory(gameDirectory, entry.name), DirectoryPath::KnownDirectory());
            // An interrupted conversion is finished or undone before the track is read.
            recoverTrackToRead(FileFactoryRegistry::instance(), directory);
            const Handle<FileFactory> factory = FileFactoryRegistry::instance().factoryForDirectory(directory);
            const Handle<Palette> palette = trackPalette(factory.get());
            if (conforms(*palette, reference))
                ok.addString(entry.name);
            else
                unconverted.addString(entry.name);
        }
    } catch (const std::exception& e) {
        shell.messageBox(e.what());
    }
}
