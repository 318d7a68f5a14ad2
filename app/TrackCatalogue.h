#pragma once

#include "app/ListBox.h"
#include "app/ReferencePalette.h"
#include "app/ReportedErrors.h"
#include "app/Shell.h"

#include <chrono>
#include <string>

/// How scanTracks runs; the defaults are those of the window's Directory boxes.
struct ScanOptions {
    /// The errors already shown in this run, which are not shown again while
    /// their text stays the same; null shows every error of the scan.
    ReportedErrors* reported = nullptr;
    /// The wait cursor shows once the scan has run this long: a rescan of
    /// tracks whose files have not changed ends before a person would see it.
    std::chrono::milliseconds waitCursorAfter{100};
};

/// The most failed tracks one message box names; the rest are counted. Each
/// line may wrap once or twice in the box, which must fit on a small screen.
inline constexpr int kMaxListedTrackErrors = 10;

/// Fills a game's two lists from the track directories under its "tracks"
/// folder: a track whose "sunny" palette conforms to the reference goes into
/// the OK list, any other into the Unconverted list. A track that cannot be
/// read is passed over and the scan goes on; afterwards one message box names
/// each failed track with its error ("NAME: TEXT", in list order, at most
/// kMaxListedTrackErrors lines, then "and N more"). The lists are repainted
/// once, when they are full. A track whose files have not changed since an
/// earlier scan of the run is not read again (ScannedTracks). The game directory is used as typed; an empty
/// one lists nothing.
void scanTracks(const std::string& gameDirectory, ListBox& unconverted, ListBox& ok, const ReferencePalette& reference,
    Shell& shell, const ScanOptions& options = {});
