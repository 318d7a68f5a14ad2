#pragma once

#include <string>

/// What list says about one track: its palette conforms to the game's
/// reference (Ok), does not (Unconverted), or could not be read (Error, with
/// the error's text).
struct TrackStatus {
    enum class State { Ok, Unconverted, Error };

    std::string name;
    State state = State::Error;
    std::string error;
    /// The track keeps the originals of a conversion (convert --backup).
    bool backup = false;
};
