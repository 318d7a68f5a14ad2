#pragma once

#include <windows.h>

#include <vector>

class CFrameWnd;

/// While it lives, the frame's menus and every control of its view but one
/// are disabled, and that one has the focus: long work that keeps the window
/// answering lets the user reach nothing but its Stop. The destructor enables
/// again what was enabled and gives the focus back.
class CBusyFrame {
public:
    CBusyFrame(const CFrameWnd& frame, HWND kept);
    ~CBusyFrame();
    CBusyFrame(const CBusyFrame&) = delete;
    CBusyFrame& operator=(const CBusyFrame&) = delete;

private:
    HWND mFrame;
    HWND mFocus;
    std::vector<HWND> mControls;
    /// The positions of the menu bar's menus that were enabled.
    std::vector<UINT> mMenus;
};
