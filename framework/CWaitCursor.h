#pragma once

#include <windows.h>

/// Shows the hourglass for as long as the object lives. Nothing else runs
/// meanwhile, so no WM_SETCURSOR can take it away before the work is done.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    /// Shows the cursor that was there before, ahead of the destructor.
    void restore();

private:
    HCURSOR mPrevious;
    bool mShown = true;
};
