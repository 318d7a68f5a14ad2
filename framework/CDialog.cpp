/*
 * Runs a template dialog modally and turns its OK and Cancel commands into overridable handlers.
 */
#include "framework/CDialog.h"

#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"

INT_PTR CDialog::doModal()
{
    CWinApp* app = CWinApp::current();
    const HWND owner = app->mainWnd() != nullptr ? app->mainWnd()->hwnd() : nullptr;
    // The object travels as the creation parameter, which reaches dialogProcedure as the lParam of
    // WM_INITDIALOG and is bound there.
    return DialogBoxParamW(app->instance(), MAKEINTRESOURCEW(mTemplateId), owner, dialogProcedure,
                           reinterpret_cast<LPARAM>(this));
}

void CDialog::endDialog(INT_PTR result) const
{
    EndDialog(mHwnd, result);
}

bool CDialog::onCommand(int id, int, HWND)
{
    switch (id) {
    case IDOK:
        onOK();
        return true;
    case IDCANCEL:
        onCancel();
        return true;
    default:
        return false;
    }
}
