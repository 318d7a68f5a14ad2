#include "framework/CWnd.h"

#include <vector>

CWnd::~CWnd()
{
    if (mHwnd != nullptr && fromHandle(mHwnd) == this)
        RemovePropA(mHwnd, kObjectProperty);
}

LRESULT CWnd::sendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageA(mHwnd, message, wParam, lParam);
}

std::string CWnd::windowText() const
{
    const int length = GetWindowTextLengthA(mHwnd);
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(mHwnd, text.data(), length + 1);
    return std::string(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

void CWnd::setWindowText(const std::string& text) const
{
    SetWindowTextA(mHwnd, text.c_str());
}

bool CWnd::isVisible() const
{
    return (GetWindowLongA(mHwnd, GWL_STYLE) & WS_VISIBLE) != 0;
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
    return static_cast<CWnd*>(GetPropA(hwnd, kObjectProperty));
}

void CWnd::bind(HWND hwnd)
{
    mHwnd = hwnd;
    SetPropA(hwnd, kObjectProperty, this);
}

void CWnd::unbind()
{
    RemovePropA(mHwnd, kObjectProperty);
    mHwnd = nullptr;
    postNcDestroy();
}

LRESULT CALLBACK CWnd::windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (auto* object = static_cast<CWnd*>(create->lpCreateParams))
            object->bind(hwnd);
    }
    CWnd* object = fromHandle(hwnd);
    if (object == nullptr)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    const LRESULT result = object->windowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY)
        object->unbind();
    return result;
}

LRESULT CWnd::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(mHwnd, message, wParam, lParam);
}
