#include "cli/ProgressLine.h"

void ProgressLine::update(const std::string& track, std::size_t membersDone, std::size_t memberCount)
{
    if (!mEnabled)
        return;
    const std::string text = "converting " + track + ": " + std::to_string(membersDone) + "/" + std::to_string(memberCount) + " members";
    // Spaces rather than terminal escapes, which not every Windows console knows.
    mOut << '\r' << text;
    if (text.size() < mShown)
        mOut << std::string(mShown - text.size(), ' ') << '\r' << text;
    mOut.flush();
    mShown = text.size();
}

void ProgressLine::clear()
{
    if (!mEnabled || mShown == 0)
        return;
    mOut << '\r' << std::string(mShown, ' ') << '\r';
    mOut.flush();
    mShown = 0;
}
