/*
 * Adds up text widths from a table of character widths read once in the constructor, and has GDI
 * measure the whole text when it holds a character outside the table or the table could not be
 * read.
 */
#include "framework/CTextWidths.h"

#include "framework/CWnd.h"
#include "platform/windows/WideText.h"

CTextWidths::CTextWidths(const CWnd& window) : mWindow(window.hwnd()), mDc(GetDC(window.hwnd()))
{
    const auto font = reinterpret_cast<HFONT>(window.sendMessage(WM_GETFONT));
    if (mDc != nullptr && font != nullptr)
        mOldFont = SelectObject(mDc, font);
    mHaveWidths = mDc != nullptr && GetCharWidth32W(mDc, UINT(kFirst), UINT(kLast), mWidths.data()) != 0;
}

CTextWidths::~CTextWidths()
{
    if (mDc == nullptr)
        return;
    // The font belongs to the window, so it is only deselected here, not deleted.
    if (mOldFont != nullptr)
        SelectObject(mDc, mOldFont);
    ReleaseDC(mWindow, mDc);
}

int CTextWidths::width(const std::string& text) const
{
    if (mHaveWidths) {
        int sum = 0;
        bool plain = true;
        for (const char c : text) {
            // Bytes of 0x80 and up fall outside the range whether char is signed or not, so
            // non-ASCII text is measured below.
            if (c < kFirst || c > kLast) {
                plain = false;
                break;
            }
            sum += mWidths[std::size_t(c - kFirst)];
        }
        if (plain)
            return sum;
    }
    const std::wstring wide = wideText(text);
    SIZE extent{};
    if (mDc == nullptr || wide.empty() || !GetTextExtentPoint32W(mDc, wide.c_str(), static_cast<int>(wide.size()), &extent))
        return 0;
    return extent.cx;
}
