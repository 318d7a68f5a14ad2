/*
 * Searches the entries linearly by equality; where duplicates exist, the lowest index answers for
 * them.
 */
#include "foundation/Palette.h"

#include "foundation/XGeneral.h"

#include <algorithm>

namespace {
const char* const kColourNotFound = "Colour not found in palette";
}

bool Palette::contains(const Colour& colour) const
{
    return std::find(mEntries.begin(), mEntries.end(), colour) != mEntries.end();
}

std::size_t Palette::indexOf(const Colour& colour) const
{
    const auto found = std::find(mEntries.begin(), mEntries.end(), colour);
    if (found == mEntries.end())
        throw XGeneral(kColourNotFound);
    return std::size_t(found - mEntries.begin());
}

void Palette::addIfAbsent(const Colour& colour)
{
    // Appending at the end keeps existing indices valid; a colour already present leaves the
    // palette unchanged.
    if (!contains(colour))
        mEntries.push_back(colour);
}
