/*
 * Sets the wait cursor on construction and puts the earlier one back once, by restore or the
 * destructor, whichever comes first.
 */
#include "framework/CWaitCursor.h"

CWaitCursor::CWaitCursor() : mPrevious(SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)))) {}

CWaitCursor::~CWaitCursor()
{
    restore();
}

void CWaitCursor::restore()
{
    if (!mShown)
        return;
    mShown = false;
    SetCursor(mPrevious != nullptr ? mPrevious : LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
}
