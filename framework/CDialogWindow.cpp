/*
 * Routes a dialog's messages to its C++ object, which WM_INITDIALOG brings along and binds to the
 * window; later messages find it by the window handle.
 */
#include "framework/CDialogWindow.h"

INT_PTR CALLBACK CDialogWindow::dialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        if (auto* object = reinterpret_cast<CDialogWindow*>(lParam))
            object->bind(hwnd);
    }
    auto* object = static_cast<CDialogWindow*>(fromHandle(hwnd));
    // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when no object is bound yet.
    if (object == nullptr)
        return FALSE;
    const INT_PTR result = object->windowProc(message, wParam, lParam);
    // Unbinding follows windowProc, so the object still handles this last message.
    if (message == WM_NCDESTROY)
        object->unbind();
    return result;
}

LRESULT CDialogWindow::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return onInitDialog();
    case WM_COMMAND:
        return onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

bool CDialogWindow::onCommand(int, int, HWND)
{
    return false;
}
