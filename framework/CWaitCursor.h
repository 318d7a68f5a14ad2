#pragma once

#include <windows.h>

/// Shows the hourglass for as long as the object lives. Work that handles no
/// input meanwhile keeps it to the end; work that does (a press with its Stop)
/// has the frame show the pointer of work in progress as soon as it moves.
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
