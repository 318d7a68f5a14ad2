/*
 * Keeps a sorted list box's items in a vector of pointers, so tests can fill and inspect one
 * without a window. addString finds the sorted place, and the calls that take an index pass
 * through item(), which throws when it is outside the list. Redrawing only changes a flag and
 * counters, which show whether a fill ran with redraw off.
 */
#include "tests/support/MemoryListBox.h"

#include "app/catalogue/TrackOrder.h"
#include "foundation/XAssumption.h"

#include <algorithm>

namespace {

const char* const kIndexOutOfRange = "List box index out of range";

} // namespace

void MemoryListBox::resetContent()
{
    mItems.clear();
}

int MemoryListBox::addString(const std::string& text)
{
    if (mRedraw)
        ++mAddsWhileRedrawing;
    // The search relies on the list being sorted, which holds because nothing else inserts. With
    // a, b, b in the list, a new b gets index 3.
    const auto place = std::upper_bound(mItems.begin(), mItems.end(), text,
        [](const std::string& t, const std::unique_ptr<Item>& i) { return TrackOrder()(t, i->text); });
    const auto inserted = mItems.insert(place, std::make_unique<Item>(Item{text, false}));
    return int(inserted - mItems.begin());
}

void MemoryListBox::deleteString(int index)
{
    // Called for its range check alone: erasing outside the vector is undefined behaviour.
    item(index);
    mItems.erase(mItems.begin() + index);
}

int MemoryListBox::count() const
{
    return int(mItems.size());
}

std::string MemoryListBox::text(int index) const
{
    return item(index).text;
}

int MemoryListBox::selCount() const
{
    return int(std::count_if(mItems.begin(), mItems.end(), [](const std::unique_ptr<Item>& i) { return i->selected; }));
}

std::vector<int> MemoryListBox::selItems(int maxCount) const
{
    std::vector<int> indices;
    for (int i = 0; i < count() && int(indices.size()) < maxCount; ++i)
        if (mItems[std::size_t(i)]->selected)
            indices.push_back(i);
    return indices;
}

void MemoryListBox::setSel(int index, bool selected)
{
    item(index).selected = selected;
}

void MemoryListBox::selectAll()
{
    for (const std::unique_ptr<Item>& i : mItems)
        i->selected = true;
}

void MemoryListBox::setRedraw(bool redraw)
{
    // Only the change from off to on counts, so switching on twice adds one repaint at most.
    if (redraw && !mRedraw)
        ++mRepaints;
    mRedraw = redraw;
}

void MemoryListBox::reserve(int items, int)
{
    mReserved = items;
    // The room comes on top of the items already there. A negative number counts as 0, since the
    // cast would make it huge.
    mItems.reserve(mItems.size() + std::size_t(items > 0 ? items : 0));
}

std::vector<std::string> MemoryListBox::texts() const
{
    std::vector<std::string> all;
    for (const std::unique_ptr<Item>& i : mItems)
        all.push_back(i->text);
    return all;
}

bool MemoryListBox::select(const std::string& text)
{
    for (const std::unique_ptr<Item>& i : mItems) {
        if (i->text == text) {
            i->selected = true;
            return true;
        }
    }
    return false;
}

std::vector<std::string> MemoryListBox::selectedTexts() const
{
    std::vector<std::string> selected;
    for (const std::unique_ptr<Item>& i : mItems)
        if (i->selected)
            selected.push_back(i->text);
    return selected;
}

const MemoryListBox::Item& MemoryListBox::item(int index) const
{
    if (index < 0 || index >= count())
        throw XAssumption(kIndexOutOfRange);
    return *mItems[std::size_t(index)];
}

MemoryListBox::Item& MemoryListBox::item(int index)
{
    return const_cast<Item&>(static_cast<const MemoryListBox&>(*this).item(index));
}
