#pragma once

#include <string>
#include <vector>

/// The lines of a message box that names tracks, one line each: at most
/// kMaxListedTrackErrors of them, then "and N more" for the rest, joined by
/// line breaks, so the box fits on a small screen however many there are.
std::string trackLines(const std::vector<std::string>& lines);
