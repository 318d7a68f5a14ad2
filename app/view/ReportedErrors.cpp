/*
 * Keeps one error text per track, the latest recorded.
 */
#include "app/view/ReportedErrors.h"

bool ReportedErrors::record(const std::string& trackDirectory, const std::string& text)
{
    // An existing text stays untouched here, for the comparison below.
    const auto [place, added] = mShown.try_emplace(trackDirectory, text);
    if (added)
        return true;
    if (place->second == text)
        return false;
    place->second = text;
    return true;
}

void ReportedErrors::forget(const std::string& trackDirectory)
{
    // Does nothing for a track without an entry.
    mShown.erase(trackDirectory);
}
