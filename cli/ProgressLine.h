#pragma once

#include <cstddef>
#include <ostream>
#include <string>

/// One line of a terminal rewritten in place: "converting NAME: DONE/TOTAL
/// members". Each update returns to the start of the line and pads over
/// what a longer earlier text left; clear blanks the line before other
/// output is written. Does nothing when not enabled.
class ProgressLine {
public:
    ProgressLine(std::ostream& out, bool enabled) : mOut(out), mEnabled(enabled) {}
    ~ProgressLine() { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(const std::string& track, std::size_t membersDone, std::size_t memberCount);
    void clear();

private:
    std::ostream& mOut;
    bool mEnabled;
    std::size_t mShown = 0;
};
