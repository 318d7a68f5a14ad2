#include "app/shell/WindowListBox.h"

namespace {

/// Room beside a name: the item's own margins inside the list box.
constexpr int kItemMargin = 6;

} // namespace

void WindowListBox::resetContent()
{
    mControl.resetContent();
    mWidest = 0;
    if (mFillWidths == nullptr)
        applyWidest();
}

int WindowListBox::addString(const std::string& text)
{
    const int index = mControl.addString(text);
    // Names removed later leave the extent as it is: a little more room to
    // scroll, never a name cut short.
    const int width = mFillWidths != nullptr ? mFillWidths->width(text) : CTextWidths(mControl).width(text);
    if (width > mWidest) {
        mWidest = width;
        if (mFillWidths == nullptr)
            applyWidest();
    }
    return index;
}

void WindowListBox::setRedraw(bool redraw)
{
    if (!redraw) {
        if (mFillWidths == nullptr)
            mFillWidths = std::make_unique<CTextWidths>(mControl);
    } else if (mFillWidths != nullptr) {
        mFillWidths.reset();
        applyWidest();
    }
    mControl.setRedraw(redraw);
}

void WindowListBox::applyWidest() const
{
    mControl.setHorizontalExtent(mWidest > 0 ? mWidest + kItemMargin : 0);
}
