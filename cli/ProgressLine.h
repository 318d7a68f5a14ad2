#pragma once

#include <cstddef>
#include <ostream>
#include <string>

/// One line of a terminal rewritten in place: "converting NAME (K of N):
/// DONE/TOTAL members" while a track's members are done, "restoring NAME
/// (K of N)" for a track alone. Each change returns to the start of the
/// line and pads over what a longer earlier text left; clear blanks the line
/// before other output is written. Does nothing when not enabled.
class ProgressLine {
public:
    /// verb says what is done to the tracks: "converting", "restoring".
    ProgressLine(std::ostream& out, bool enabled, std::string verb = "converting")
        : mOut(out), mEnabled(enabled), mVerb(std::move(verb))
    {
    }
    ~ProgressLine() { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    /// Shows the track the line is about from now on, the position-th (from
    /// 1) of trackCount in the run: "(3 of 12)", left out when trackCount is 0.
    void startTrack(const std::string& track, std::size_t position, std::size_t trackCount);
    /// Shows how many of the current track's members are done.
    void update(std::size_t membersDone, std::size_t memberCount);
    void clear();

private:
    void show(const std::string& text);

    std::ostream& mOut;
    bool mEnabled;
    std::string mVerb;
    /// "converting NAME (K of N)": what every text of the current track begins with.
    std::string mTrack;
    std::size_t mShown = 0;
};
