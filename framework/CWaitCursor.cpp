#include "framework/CWaitCursor.h"

CWaitCursor::CWaitCursor() : mPrevious(SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)))) {}

CWaitCursor::~CWaitCursor()
{
    restore();
}

void CWaitCursor::restore()
{
    if (!mShown)
        return;
    mShown = false;
    SetCursor(mPrevious != nullptr ? mPrevious : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
}
