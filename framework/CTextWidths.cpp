#include "framework/CTextWidths.h"

#include "framework/CWnd.h"
#include "platform/windows/WideText.h"

CTextWidths::CTextWidths(const CWnd& window) : mWindow(window.hwnd()), mDc(GetDC(window.hwnd()))
{
    const auto font = reinterpret_cast<HFONT>(window.sendMessage(WM_GETFONT));
    if (mDc != nullptr && font != nullptr)
        mOldFont = SelectObject(mDc, font);
}

CTextWidths::~CTextWidths()
{
    if (mDc == nullptr)
        return;
    if (mOldFont != nullptr)
        SelectObject(mDc, mOldFont);
    ReleaseDC(mWindow, mDc);
}

int CTextWidths::width(const std::string& text) const
{
    const std::wstring wide = wideText(text);
    SIZE extent{};
    if (mDc == nullptr || wide.empty() || !GetTextExtentPoint32W(mDc, wide.c_str(), static_cast<int>(wide.size()), &extent))
        return 0;
    return extent.cx;
}
