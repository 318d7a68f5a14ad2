#pragma once

#include <map>
#include <string>

/// The track errors the user has already been shown in this run, by a key
/// that names the track (the catalogue's: its tracks folder's file id and its
/// name), so that a rescan does not show a track's error again while its text
/// stays the same.
class ReportedErrors {
public:
    /// Records the track's error; true when it has not been shown before with
    /// that text and is to be shown now.
    bool record(const std::string& trackDirectory, const std::string& text);
    /// The track read without error: a later error of it is shown again.
    void forget(const std::string& trackDirectory);

private:
    std::map<std::string, std::string> mShown;
};
