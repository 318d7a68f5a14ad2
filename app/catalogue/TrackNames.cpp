/*
 * Collects the track directories in one pass and returns the list whole or raises.
 */
#include "app/catalogue/TrackNames.h"

#include "app/transaction/TrackPaths.h"
#include "app/catalogue/UnreadableTracksFolder.h"
#include "platform/DirectoryEnumeration.h"

std::vector<std::string> trackNames(const std::string& gameDirectory)
{
    std::vector<std::string> names;
    DirectoryEnumeration tracks(trackPattern(gameDirectory));
    DirectoryEnumeration::Entry entry;
    while (tracks.next(entry))
        if (entry.isDirectory && entry.name != "." && entry.name != "..")
            names.push_back(entry.name);
    // Asked after the loop, since a listing cut short by an error would otherwise pass for a
    // shorter list.
    if (!tracks.error().empty())
        throw UnreadableTracksFolder(tracksFolder(gameDirectory), tracks.error());
    return names;
}
