/*
 * Ties a window handle to its C++ object through a window property, so that windowProcedure can
 * find the object a message is for. For windows created with their object as the creation
 * parameter, bind sets the property on WM_NCCREATE and unbind removes it after WM_NCDESTROY, while
 * attach only stores a handle and leaves the property alone.
 */
#include "framework/CWnd.h"

#include "platform/windows/WideText.h"

#include <vector>

CWnd::~CWnd()
{
    // An object that merely wraps the handle must not remove another object's binding.
    if (mHwnd != nullptr && fromHandle(mHwnd) == this)
        RemovePropW(mHwnd, kObjectProperty);
}

LRESULT CWnd::sendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageW(mHwnd, message, wParam, lParam);
}

std::string CWnd::windowText() const
{
    const int length = GetWindowTextLengthW(mHwnd);
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(mHwnd, text.data(), length + 1);
    return narrowText(std::wstring(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0)));
}

void CWnd::setWindowText(const std::string& text) const
{
    SetWindowTextW(mHwnd, wideText(text).c_str());
}

bool CWnd::isVisible() const
{
    // IsWindowVisible would also ask the parents, so the style bit is read directly.
    return (GetWindowLongW(mHwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CWnd::showWindow(int command) const
{
    ShowWindow(mHwnd, command);
}

void CWnd::updateWindow() const
{
    UpdateWindow(mHwnd);
}

HWND CWnd::dialogItem(int id) const
{
    return GetDlgItem(mHwnd, id);
}

CWnd* CWnd::fromHandle(HWND hwnd)
{
    return static_cast<CWnd*>(GetPropW(hwnd, kObjectProperty));
}

void CWnd::bind(HWND hwnd)
{
    mHwnd = hwnd;
    SetPropW(hwnd, kObjectProperty, this);
}

void CWnd::unbind()
{
    RemovePropW(mHwnd, kObjectProperty);
    mHwnd = nullptr;
    // Comes last, with mHwnd already null; windowProcedure does not touch the object afterwards,
    // so an override may delete it.
    postNcDestroy();
}

LRESULT CALLBACK CWnd::windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (auto* object = static_cast<CWnd*>(create->lpCreateParams))
            object->bind(hwnd);
    }
    // Messages that arrive before WM_NCCREATE find no object and get the default handling.
    CWnd* object = fromHandle(hwnd);
    if (object == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const LRESULT result = object->windowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY)
        object->unbind();
    return result;
}

LRESULT CWnd::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(mHwnd, message, wParam, lParam);
}
