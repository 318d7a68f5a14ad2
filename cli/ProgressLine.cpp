/*
 * Rewrites one terminal line by returning to its start and writing over the old text. mShown is
 * the length of the text now on the line; show and clear use it to blank what is left over.
 * startTrack comes before update, which builds on mTrack.
 */
#include "cli/ProgressLine.h"

void ProgressLine::startTrack(const std::string& track, std::size_t position, std::size_t trackCount)
{
    mTrack = mVerb + " " + track;
    if (trackCount != 0)
        mTrack += " (" + std::to_string(position) + " of " + std::to_string(trackCount) + ")";
    show(mTrack);
}

void ProgressLine::update(std::size_t membersDone, std::size_t memberCount)
{
    show(mTrack + ": " + std::to_string(membersDone) + "/" + std::to_string(memberCount) + " members");
}

void ProgressLine::show(const std::string& text)
{
    if (!mEnabled)
        return;
    // Spaces rather than terminal escapes, which not every Windows console knows.
    mOut << '\r' << text;
    // After 30 characters, a text of 20 gets 10 spaces and is then written again, so the cursor
    // ends right behind it.
    if (text.size() < mShown)
        mOut << std::string(mShown - text.size(), ' ') << '\r' << text;
    mOut.flush();
    mShown = text.size();
}

void ProgressLine::clear()
{
    // A second clear, such as the destructor's after an explicit one, writes nothing.
    if (!mEnabled || mShown == 0)
        return;
    mOut << '\r' << std::string(mShown, ' ') << '\r';
    mOut.flush();
    mShown = 0;
}
