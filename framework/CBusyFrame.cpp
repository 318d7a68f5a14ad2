/*
 * Disables a frame's menu bar items and the direct children of its active view, except one kept
 * control, for as long as the object lives. The constructor records just what it disables itself,
 * so the destructor leaves alone whatever was disabled beforehand.
 */
#include "framework/CBusyFrame.h"

#include "framework/CFormView.h"
#include "framework/CFrameWnd.h"

CBusyFrame::CBusyFrame(const CFrameWnd& frame, HWND kept) : mFrame(frame.hwnd()), mFocus(GetFocus())
{
    // The focus first: a disabled window loses it, and keys go to the focus.
    SetFocus(kept);
    if (const CFormView* view = frame.activeView()) {
        for (HWND child = GetWindow(view->hwnd(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            if (child != kept && IsWindowEnabled(child)) {
                mControls.push_back(child);
                EnableWindow(child, FALSE);
            }
        }
    }
    if (const HMENU menu = GetMenu(mFrame)) {
        const int count = GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i) {
            const UINT position = static_cast<UINT>(i);
            if ((GetMenuState(menu, position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0) {
                // Remembered by position, so the bar's items must keep their order until the
                // destructor runs.
                mMenus.push_back(position);
                EnableMenuItem(menu, position, MF_BYPOSITION | MF_GRAYED);
            }
        }
        DrawMenuBar(mFrame);
    }
}

CBusyFrame::~CBusyFrame()
{
    // A control may have been destroyed in the meantime, hence the IsWindow test.
    for (HWND control : mControls)
        if (IsWindow(control))
            EnableWindow(control, TRUE);
    if (const HMENU menu = GetMenu(mFrame)) {
        for (UINT position : mMenus)
            EnableMenuItem(menu, position, MF_BYPOSITION | MF_ENABLED);
        DrawMenuBar(mFrame);
    }
    // Comes last because the old focus may be a control enabled again only just above.
    if (mFocus != nullptr && IsWindow(mFocus) && IsWindowEnabled(mFocus))
        SetFocus(mFocus);
}
