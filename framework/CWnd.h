#pragma once

#include <windows.h>

#include <string>

/// A window of ours: the C++ object behind one HWND. Windows created through
/// windowProcedure (or a dialog procedure) are bound to their object, which
/// receives every message in windowProc; wrappers of controls only hold the
/// HWND and send it messages.
class CWnd {
public:
    CWnd() = default;
    explicit CWnd(HWND hwnd) : mHwnd(hwnd) {}
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND hwnd() const { return mHwnd; }
    /// Wraps an existing window without taking its messages.
    void attach(HWND hwnd) { mHwnd = hwnd; }

    LRESULT sendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    std::string windowText() const;
    void setWindowText(const std::string& text) const;
    /// Whether the window itself is shown, even while its parent is hidden.
    bool isVisible() const;
    void showWindow(int command) const;
    void updateWindow() const;
    HWND dialogItem(int id) const;

    /// The object bound to a window, or null for windows that are not ours.
    static CWnd* fromHandle(HWND hwnd);

    /// The procedure of every window class we register; binds the object
    /// passed as the creation parameter on WM_NCCREATE.
    static LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    /// Handles one message; the default leaves it to the system.
    virtual LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);
    /// Called after the window is destroyed and unbound.
    virtual void postNcDestroy() {}

    /// Binds the window to this object; the dialog procedures use it too.
    void bind(HWND hwnd);
    /// Forgets the window once WM_NCDESTROY has been handled.
    void unbind();

    HWND mHwnd = nullptr;

private:
    static constexpr const wchar_t* kObjectProperty = L"CorvaneWindowObject";
};
