#pragma once

#include "app/view/ListBox.h"
#include "app/remap/ReferencePalette.h"
#include "app/view/ReportedErrors.h"
#include "app/view/Shell.h"
#include "app/view/UnreadableTracks.h"

#include <chrono>
#include <functional>
#include <string>

/// How scanTracks runs; the defaults are those of the window's Directory boxes.
struct ScanOptions {
    /// The errors already shown in this run, which are not shown again while
    /// their text stays the same; null shows every error of the scan. They
    /// are known by the tracks folder's file id and the track's name, so any
    /// spelling of the game directory finds them.
    ReportedErrors* reported = nullptr;
    /// The wait cursor shows once the scan has run this long: a rescan of
    /// tracks whose files have not changed ends before a person would see it.
    std::chrono::milliseconds waitCursorAfter{100};
    /// When set, the scan shows no box: it leaves here what it could not
    /// read, each marked new unless reported says it was shown, for the
    /// caller to tell.
    UnreadableTracks* unreadable = nullptr;
    /// Asked between tracks; true stops the scan there: the directory is no
    /// longer the one wanted (the user goes on typing it).
    std::function<bool()> giveWay;
};

/// The most failed tracks one message box names; the rest are counted.
inline constexpr int kMaxListedTrackErrors = UnreadableTracks::kMaxListed;

/// Fills a game's two lists from the track directories under its "tracks"
/// folder: a track whose "sunny" palette conforms to the reference goes into
/// the OK list, any other into the Unconverted list. A track that cannot be
/// read is passed over and the scan goes on; afterwards one message box names
/// each failed track with its error ("NAME: TEXT", in list order, at most
/// kMaxListedTrackErrors lines, then "and N more"). The lists are repainted
/// once, when they are full. A track whose files have not changed since an
/// earlier scan of the run is not read again (ScannedTracks). The game
/// directory is used as typed; an empty one lists nothing. A scan that gives
/// way (ScanOptions::giveWay) leaves both lists empty, shows nothing, records
/// nothing as shown, and returns false; any other returns true.
bool scanTracks(const std::string& gameDirectory, ListBox& unconverted, ListBox& ok, const ReferencePalette& reference,
    Shell& shell, const ScanOptions& options = {});
