#pragma once

#include "app/view/ListBox.h"
#include "app/view/Shell.h"

#include <string>
#include <vector>

/// One game's lists, as Restore Originals takes them.
struct RestoreLists {
    std::string gameDirectory;
    /// The game's full name, which tells the games' tracks apart in the boxes.
    std::string gameName;
    ListBox& ok;
    ListBox& unconverted;
};

/// Restore Originals: puts back the originals that conversions with
/// keepOriginals kept for the tracks selected in the games' OK lists, as the
/// command line's restore does. Nothing selected shows the program's
/// message. A box first names the selected tracks that keep a backup and asks
/// whether to restore them; on Yes each is restored (restoreTrack) and moves
/// to its game's Unconverted list. Afterwards one box names every selected
/// track that was not simply restored: "NAME: no backup", "NAME: replaced
/// later changes" (restored, undoing changes made after its conversion) or
/// "NAME: ERROR", under a first line that counts the restored tracks. A
/// track is named "NAME (GAME)" when tracks of both games are selected. The
/// tracks not restored stay selected in their OK list.
void restoreSelected(const std::vector<RestoreLists>& games, Shell& shell);
