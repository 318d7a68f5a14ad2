#pragma once

#include <string>

/// What convert did with one track. detail is the reason of a skip or the
/// error's text of a failure, empty otherwise.
struct TrackResult {
    enum class Kind { Converted, WouldConvert, Skipped, Failed };

    std::string name;
    Kind kind = Kind::Failed;
    std::string detail;
};
