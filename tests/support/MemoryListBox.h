#pragma once

#include "app/view/ListBox.h"

#include <memory>
#include <string>
#include <vector>

/// A list box held in memory, sorted as a sorted Windows list box sorts, in
/// TrackOrder; an exact duplicate goes after the items equal to it. Selections stay with their items as others come and go.
class MemoryListBox : public ListBox {
public:
    void resetContent() override;
    int addString(const std::string& text) override;
    void deleteString(int index) override;
    int count() const override;
    std::string text(int index) const override;
    int selCount() const override;
    std::vector<int> selItems(int maxCount) const override;
    void setSel(int index, bool selected) override;
    void selectAll() override;
    void setRedraw(bool redraw) override;
    void reserve(int items, int bytes) override;

    /// Every name in list order.
    std::vector<std::string> texts() const;
    /// Selects the item of that name; false when there is none.
    bool select(const std::string& text);
    /// The names of the selected items in list order.
    std::vector<std::string> selectedTexts() const;

    /// Whether the list follows every change on screen.
    bool redraws() const { return mRedraw; }
    /// How many times the list was repainted after a fill.
    int repaints() const { return mRepaints; }
    /// How many items were added while the list was redrawing: each of them
    /// would have repainted a list box on screen.
    int addsWhileRedrawing() const { return mAddsWhileRedrawing; }
    /// The items room was last reserved for.
    int reserved() const { return mReserved; }

private:
    struct Item {
        std::string text;
        bool selected = false;
    };

    const Item& item(int index) const;
    Item& item(int index);

    /// Held by pointer: an item added in the middle moves only the pointers
    /// after it, which a list of thousands of tracks filled in the order the
    /// file system lists them does for nearly every item.
    std::vector<std::unique_ptr<Item>> mItems;
    bool mRedraw = true;
    int mRepaints = 0;
    int mAddsWhileRedrawing = 0;
    int mReserved = 0;
};
