#pragma once

#include <windows.h>

#include <string>

class CWnd;

/// Measures texts in the font of a window, through one device context held
/// while the object lives: many texts measured in a row cost one context.
class CTextWidths {
public:
    explicit CTextWidths(const CWnd& window);
    ~CTextWidths();
    CTextWidths(const CTextWidths&) = delete;
    CTextWidths& operator=(const CTextWidths&) = delete;

    /// The width of the text, in pixels, on one line.
    int width(const std::string& text) const;

private:
    HWND mWindow;
    HDC mDc;
    HGDIOBJ mOldFont = nullptr;
};
