#pragma once

#include "app/catalogue/TrackFolder.h"

#include <string>

class ReferencePalette;

/// What a track is in the lists: its "sunny" palette conforms to the game's
/// reference (Ok), does not (Unconverted), or could not be read (Error, with
/// the error's text).
struct TrackStatus {
    enum class State { Ok, Unconverted, Error };

    /// The state of the track name, whose directory is trackDirectory (one
    /// that a directory listing or isDirectory has just reported as one),
    /// read through the library's factory registry, which keeps nothing of
    /// it. Any error becomes the Error state with the error's text and the
    /// system's reason, so one broken track hides no other. The folder is
    /// listed once (TrackFolder): that listing finds the loose palette and
    /// the backups, and when it shows an interrupted commit, that is finished
    /// or undone first (so reading a status may write) and the folder listed
    /// again.
    static TrackStatus afterRecovery(const std::string& name, const std::string& trackDirectory,
        const ReferencePalette& reference);
    /// afterRecovery with the folder as its caller has just listed it, or not
    /// listed (then afterRecovery lists it); on return, the folder as the
    /// track was read from it.
    static TrackStatus afterRecovery(const std::string& name, const std::string& trackDirectory, const ReferencePalette& reference,
        TrackFolder& folder);

    std::string name;
    State state = State::Error;
    std::string error;
    /// The track keeps the originals of a conversion (convert --backup), as
    /// the folder's listing showed.
    bool backup = false;
};
