/*
 * Turns the errors of one scan into message text, either all of them or only those marked new. A
 * folder error takes the place of the track list.
 */
#include "app/view/UnreadableTracks.h"

#include <algorithm>

bool UnreadableTracks::hasNew() const
{
    return (!folderError.empty() && folderErrorIsNew) ||
           std::any_of(tracks.begin(), tracks.end(), [](const Track& track) { return track.isNew; });
}

std::string UnreadableTracks::message(const std::string& gameName, bool onlyNew) const
{
    // An already shown folder error gives an empty string when onlyNew is set, without looking at
    // the tracks.
    if (!folderError.empty())
        return onlyNew && !folderErrorIsNew ? std::string() : gameName + ": " + folderError;
    std::vector<Track> told;
    for (const Track& track : tracks)
        if (!onlyNew || track.isNew)
            told.push_back(track);
    if (told.empty())
        return {};
    // Counts every track told, not just those listed: 12 give "12 tracks", ten lines and "and 2
    // more".
    const std::string count = told.size() == 1 ? "1 track" : std::to_string(told.size()) + " tracks";
    return gameName + ": " + count + " could not be read:\n" + trackLines(told);
}

std::string UnreadableTracks::trackLines(const std::vector<Track>& tracks)
{
    std::string lines;
    const std::size_t listed = std::min(tracks.size(), std::size_t(kMaxListed));
    for (std::size_t i = 0; i < listed; ++i) {
        if (!lines.empty())
            lines += '\n';
        lines += tracks[i].name + ": " + tracks[i].error;
    }
    if (tracks.size() > listed)
        lines += "\nand " + std::to_string(tracks.size() - listed) + " more";
    return lines;
}
