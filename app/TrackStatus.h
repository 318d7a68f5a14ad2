#pragma once

#include <string>

class ReferencePalette;

/// What a track is in the lists: its "sunny" palette conforms to the game's
/// reference (Ok), does not (Unconverted), or could not be read (Error, with
/// the error's text).
struct TrackStatus {
    enum class State { Ok, Unconverted, Error };

    /// The state of the track name, whose directory is trackDirectory (one
    /// that a directory listing or isDirectory has just reported as one),
    /// read through the library's factory registry. Any error becomes the
    /// Error state with the error's text and the system's reason, so one broken
    /// track hides no other. An interrupted conversion of the track is
    /// finished or undone first.
    static TrackStatus of(const std::string& name, const std::string& trackDirectory, const ReferencePalette& reference);

    std::string name;
    State state = State::Error;
    std::string error;
    /// The track keeps the originals of a conversion (convert --backup);
    /// of's callers that show it set it.
    bool backup = false;
};
