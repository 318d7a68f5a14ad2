#pragma once

#include <string>

/// The order of every list of tracks, the window's sorted lists and the
/// command line's alike: names compared without regard to ASCII letter
/// case, names equal but for case in byte order, so the order never depends
/// on the order the names arrive in.
class TrackOrder {
public:
    /// True when a sorts before b.
    bool operator()(const std::string& a, const std::string& b) const;
};
