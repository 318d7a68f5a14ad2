/*
 * Joins lines for a message box, cutting the list at a fixed limit.
 */
#include "app/view/TrackLines.h"

#include "app/view/TrackCatalogue.h"

#include <algorithm>

std::string trackLines(const std::vector<std::string>& lines)
{
    std::string text;
    const std::size_t listed = std::min(lines.size(), std::size_t(kMaxListedTrackErrors));
    for (std::size_t i = 0; i < listed; ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    // With the limit of 10, 12 lines give ten and "and 2 more".
    if (lines.size() > listed)
        text += "\nand " + std::to_string(lines.size() - listed) + " more";
    return text;
}
