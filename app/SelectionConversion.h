#pragma once

#include "app/ListBox.h"
#include "app/ReferencePalette.h"
#include "app/Shell.h"

#include <string>

/// The Convert button of one game: converts the tracks selected in the
/// Unconverted list, lowest first, moving each to the OK list once it is
/// done. The status bar shows the track being converted and how far the
/// press has come ("Converting NAME: 3 of 12"), the window is brought up to
/// date as each track moves, and the status bar is idle again at the end.
/// The first error ends the press and is shown; the failing track stays
/// selected in the Unconverted list.
void convertSelected(const std::string& gameDirectory, ListBox& unconverted, ListBox& ok, const ReferencePalette& reference,
    Shell& shell);
