#include "framework/CFormView.h"

#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"

bool CFormView::create(CFrameWnd& frame, UINT id, CDocument* document)
{
    mFrame = &frame;
    mDocument = document;
    const HWND form = CreateDialogParamA(CWinApp::current()->instance(), MAKEINTRESOURCEA(mTemplateId), frame.hwnd(),
                                         dialogProcedure, reinterpret_cast<LPARAM>(this));
    if (form == nullptr)
        return false;
    if ((GetWindowLongA(form, GWL_STYLE) & WS_CHILD) == 0) {
        DestroyWindow(form);
        return false;
    }
    SetWindowLongPtrA(form, GWLP_ID, static_cast<LONG_PTR>(id));
    ShowWindow(form, SW_SHOW);
    return true;
}

BOOL CFormView::onInitDialog()
{
    RECT client;
    GetClientRect(mHwnd, &client);
    mFormSize = {client.right - client.left, client.bottom - client.top};
    return FALSE;
}

void CFormView::onInitialUpdate()
{
    updateData(false);
}

void CFormView::updateData(bool saveAndValidate)
{
    const bool wasExchanging = mExchanging;
    mExchanging = true;
    CDataExchange exchange(mHwnd, saveAndValidate);
    doDataExchange(exchange);
    mExchanging = wasExchanging;
}

void CFormView::resizeParentToFit() const
{
    RECT view;
    GetClientRect(mHwnd, &view);
    RECT frame;
    GetWindowRect(mFrame->hwnd(), &frame);
    const int width = frame.right - frame.left + mFormSize.cx - view.right;
    const int height = frame.bottom - frame.top + mFormSize.cy - view.bottom;
    SetWindowPos(mFrame->hwnd(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CFormView::preTranslateMessage(MSG& message) const
{
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST)
        return false;
    if (message.hwnd != mHwnd && !IsChild(mHwnd, message.hwnd))
        return false;
    return IsDialogMessageA(mHwnd, &message) != FALSE;
}

LRESULT CFormView::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A control's notification while the framework itself fills the controls
    // is its own doing, not the user's.
    if (message == WM_COMMAND && lParam != 0 && mExchanging)
        return TRUE;
    return CDialogWindow::windowProc(message, wParam, lParam);
}
