#pragma once

#include "framework/CWnd.h"

#include <string>
#include <vector>

/// A list box control of a dialog.
class CListBox : public CWnd {
public:
    void resetContent() const;
    /// Adds an item (in sorted place when the list box sorts) and returns its
    /// index, or -1 when the list box has no room.
    int addString(const std::string& text) const;
    void deleteString(int index) const;
    int count() const;
    std::string text(int index) const;

    /// Selected items of a multiple-selection list box.
    int selCount() const;
    /// Indices of at most maxCount selected items, lowest first.
    std::vector<int> selItems(int maxCount) const;
    void setSel(int index, bool selected) const;
    /// Selects every item of a multiple-selection list box.
    void selectAll() const;
    /// Whether the list box is one of multiple or extended selection.
    bool isMultipleSelection() const;

    /// Stops repainting while items are added (false), or repaints the whole
    /// list box once and follows every change again (true).
    void setRedraw(bool redraw) const;
    /// Allocates room for that many more items and bytes of text at once.
    void initStorage(int items, int bytes) const;
    /// How wide, in pixels, the list box may scroll sideways (with
    /// WS_HSCROLL, the bar shows while the list box is narrower).
    void setHorizontalExtent(int pixels) const;
};
