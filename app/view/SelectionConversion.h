#pragma once

#include "app/view/ListBox.h"
#include "app/remap/ReferencePalette.h"
#include "app/view/Shell.h"

#include <functional>
#include <string>

/// How a press of a Convert button runs.
struct PressOptions {
    /// Keep each replaced file as NAME.orig, as convert --backup does, so
    /// restoreTrack can put the originals back.
    bool keepOriginals = false;
    /// Called once no track is left to do, before the press reports how it
    /// went: the window takes its input again before the status bar and the
    /// box tell the user.
    std::function<void()> finished;
};

/// The Convert button of one game: converts the tracks selected in the
/// Unconverted list, lowest first, as convert --all does (in batches that
/// share their flushes, see ConversionBatch), moving each to the OK list once
/// its new files are written (back, selected, if its commit then fails: a
/// file changed meanwhile by another program). The status bar shows the track being converted and how far the
/// press has come ("Converting NAME: 3 of 12"), the window is brought up to
/// date as each track moves, and the status bar is idle again at the end.
/// A track that fails stays selected in the Unconverted list, as it was on
/// the disk, and the press goes on; at the end one message box names each
/// failed track with its error ("NAME: TEXT", at most kMaxListedTrackErrors
/// lines, then "and N more"). Between two tracks the shell is asked whether
/// the user wants to stop: the tracks written so far are committed, the
/// tracks not begun stay selected and as they were, and the
/// status bar tells how many were converted ("Stopped: 3 of 12
/// converted", short enough for the narrow status bar).
void convertSelected(const std::string& gameDirectory, ListBox& unconverted, ListBox& ok, const ReferencePalette& reference,
    Shell& shell, const PressOptions& options = {});
