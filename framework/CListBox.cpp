/*
 * Turns calls on a list box into messages to the window in mHwnd, so the control alone holds the
 * items and the selection and these methods can all be const. Text crosses over through wideText
 * and narrowText, and a refused read comes back as an empty or zero result in text, selCount and
 * selItems. To fill a long list, call setRedraw(false) and initStorage first, add the strings,
 * then call setRedraw(true).
 */
#include "framework/CListBox.h"

#include "platform/windows/WideText.h"

void CListBox::resetContent() const
{
    sendMessage(LB_RESETCONTENT);
}

int CListBox::addString(const std::string& text) const
{
    const std::wstring wide = wideText(text);
    const LRESULT index = sendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    // LB_ERR (-1) and LB_ERRSPACE (-2) are both negative and both come back as -1.
    return index < 0 ? -1 : static_cast<int>(index);
}

void CListBox::deleteString(int index) const
{
    sendMessage(LB_DELETESTRING, static_cast<WPARAM>(index));
}

int CListBox::count() const
{
    return static_cast<int>(sendMessage(LB_GETCOUNT));
}

std::string CListBox::text(int index) const
{
    const LRESULT length = sendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR)
        return {};
    // LB_GETTEXTLEN leaves out the ending null that LB_GETTEXT writes: "abc" reports 3, needs 4
    // places and is cut back to 3 below.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = sendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
    return narrowText(text);
}

int CListBox::selCount() const
{
    const LRESULT count = sendMessage(LB_GETSELCOUNT);
    // A single-selection list box answers LB_ERR, reported here as nothing selected.
    return count == LB_ERR ? 0 : static_cast<int>(count);
}

std::vector<int> CListBox::selItems(int maxCount) const
{
    if (maxCount <= 0)
        return {};
    std::vector<int> items(static_cast<std::size_t>(maxCount));
    const LRESULT got = sendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(items.data()));
    items.resize(got == LB_ERR ? 0 : static_cast<std::size_t>(got));
    return items;
}

void CListBox::setSel(int index, bool selected) const
{
    sendMessage(LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index));
}

void CListBox::selectAll() const
{
    if (count() > 0)
        sendMessage(LB_SETSEL, TRUE, -1);
}

bool CListBox::isMultipleSelection() const
{
    return (GetWindowLongW(mHwnd, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

void CListBox::setRedraw(bool redraw) const
{
    sendMessage(WM_SETREDRAW, redraw ? TRUE : FALSE);
    // Turning redraw back on paints nothing by itself, so the whole box is marked for repainting.
    if (redraw)
        InvalidateRect(mHwnd, nullptr, TRUE);
}

void CListBox::initStorage(int items, int bytes) const
{
    if (items > 0)
        sendMessage(LB_INITSTORAGE, static_cast<WPARAM>(items), static_cast<LPARAM>(bytes));
}

void CListBox::setHorizontalExtent(int pixels) const
{
    sendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pixels > 0 ? pixels : 0));
}
