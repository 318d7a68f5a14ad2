#pragma once

#include <string>
#include <vector>

/// The list box services the catalogue and the conversion use: a sorted list
/// of names with multiple selection. Indices count from 0 in sorted order.
class ListBox {
public:
    virtual ~ListBox() = default;

    /// Removes every item.
    virtual void resetContent() = 0;
    /// Inserts the name at its place in the list's sorted order, unselected;
    /// returns its index.
    virtual int addString(const std::string& text) = 0;
    /// Removes the item at the index; later items move up by one.
    virtual void deleteString(int index) = 0;
    virtual int count() const = 0;
    virtual std::string text(int index) const = 0;

    /// The number of selected items.
    virtual int selCount() const = 0;
    /// The indices of at most maxCount selected items, in increasing order.
    virtual std::vector<int> selItems(int maxCount) const = 0;
    /// Selects or deselects the item at the index.
    virtual void setSel(int index, bool selected) = 0;
    /// Selects every item.
    virtual void selectAll() = 0;

    /// Stops repainting the list while it is filled (false), or repaints it
    /// once and follows every change again (true).
    virtual void setRedraw(bool redraw) = 0;
    /// Room for that many more items holding that many bytes of text in all,
    /// made at once before a fill instead of item by item.
    virtual void reserve(int items, int bytes) = 0;
};
