#pragma once

#include <windows.h>

#include <array>
#include <string>

class CWnd;

/// Measures texts in the font of a window, through one device context held
/// while the object lives: many texts measured in a row cost one context,
/// and texts of printable ASCII characters only are added up from the
/// font's character widths, taken once, without a call each.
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
    /// The widths of the characters from kFirst to kLast; empty when the
    /// font does not give them.
    static constexpr char kFirst = ' ';
    static constexpr char kLast = '~';
    std::array<INT, kLast - kFirst + 1> mWidths{};
    bool mHaveWidths = false;
};
