/*
 * Drives a status bar control whose parts are described by mPanes, in the same order. create makes
 * the window; setIndicators then fills mPanes, measures the texts and calls layout, which turns
 * the widths into right edges for the control. Later text changes go through setPaneText, which
 * leaves mPanes alone, or setIndicatorText, which stores the text and may lay out again.
 * updateIndicators compares each lock key's state with its pane's shown flag and writes only the
 * differences.
 */
#include "framework/CStatusBar.h"

#include "framework/CTextWidths.h"
#include "framework/CWinApp.h"
#include "framework/FrameworkResource.h"
#include "platform/windows/WideText.h"

#include <commctrl.h>

namespace {

/// Room around an indicator's text, in pixels.
constexpr int kIndicatorMargin = 12;

}

bool CStatusBar::create(CWnd& parent, UINT id)
{
    // The size is left at zero because the WM_SIZE sent by layout makes the control fit itself to
    // its parent.
    const HWND bar = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_BOTTOM | SBARS_SIZEGRIP,
                                     0, 0, 0, 0, parent.hwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                     CWinApp::current()->instance(), nullptr);
    if (bar == nullptr)
        return false;
    // The control keeps its own window procedure; the binding only lets the
    // frame find this object from the child window.
    bind(bar);
    return true;
}

int CStatusBar::lockKey(UINT id)
{
    switch (id) {
    case ID_INDICATOR_CAPS:
        return VK_CAPITAL;
    case ID_INDICATOR_NUM:
        return VK_NUMLOCK;
    case ID_INDICATOR_SCRL:
        return VK_SCROLL;
    default:
        return 0;
    }
}

bool CStatusBar::setIndicators(const UINT* ids, int count)
{
    // Checked before mPanes is cleared, so a refused count leaves the present panes as they are.
    if (count <= 0 || count > 255)
        return false;
    mPanes.clear();
    const HDC dc = GetDC(mHwnd);
    const auto font = reinterpret_cast<HFONT>(sendMessage(WM_GETFONT));
    const HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
    bool allFound = true;
    for (int i = 0; i < count; ++i) {
        Pane pane{ids[i], {}, 0, true};
        if (pane.id != ID_SEPARATOR) {
            pane.text = CWinApp::current()->loadString(pane.id);
            allFound = allFound && !pane.text.empty();
            SIZE extent{};
            const std::wstring text = wideText(pane.text);
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            pane.width = extent.cx + kIndicatorMargin;
            // Lock-key panes start as not shown, so the texts written below skip them and
            // updateIndicators fills in those whose key is locked.
            pane.shown = lockKey(pane.id) == 0;
        }
        mPanes.push_back(pane);
    }
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
    ReleaseDC(mHwnd, dc);
    layout();
    for (std::size_t i = 0; i < mPanes.size(); ++i)
        if (mPanes[i].shown)
            setPaneText(static_cast<int>(i), mPanes[i].text);
    updateIndicators();
    return allFound;
}

void CStatusBar::layout() const
{
    if (mHwnd == nullptr || mPanes.empty())
        return;
    sendMessage(WM_SIZE);
    RECT client;
    GetClientRect(mHwnd, &client);
    // The size grip takes the bar's height off the last pane's room.
    int indicators = client.bottom - client.top;
    for (const Pane& pane : mPanes)
        indicators += pane.width;
    std::vector<int> rightEdges;
    // In a bar 400 wide and 20 high, with a separator and then panes of 50 and 40, the indicators
    // take 110 and the edges come to 290, 340 and 380.
    int edge = client.right - indicators;
    for (const Pane& pane : mPanes) {
        edge += pane.id == ID_SEPARATOR ? 0 : pane.width;
        // A negative edge is raised to 0, since -1 would tell the control to run that part to the
        // border.
        rightEdges.push_back(edge > 0 ? edge : 0);
    }
    // Here -1 is wanted: the last part reaches the bar's right border, under the size grip.
    rightEdges.back() = -1;
    sendMessage(SB_SETPARTS, rightEdges.size(), reinterpret_cast<LPARAM>(rightEdges.data()));
}

void CStatusBar::setPaneText(int index, const std::string& text) const
{
    if (index < 0 || index >= paneCount())
        return;
    const std::wstring wide = wideText(text);
    sendMessage(SB_SETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.c_str()));
}

void CStatusBar::setIndicatorText(UINT id, const std::string& text)
{
    for (std::size_t i = 0; i < mPanes.size(); ++i) {
        Pane& pane = mPanes[i];
        if (pane.id != id || pane.id == ID_SEPARATOR)
            continue;
        const int width = text.empty() ? 0 : CTextWidths(*this).width(text) + kIndicatorMargin;
        pane.text = text;
        pane.shown = true;
        if (width != pane.width) {
            pane.width = width;
            layout();
        }
        const std::wstring wide = wideText(text);
        sendMessage(SB_SETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide.c_str()));
        return;
    }
}

void CStatusBar::updateIndicators()
{
    for (std::size_t i = 0; i < mPanes.size(); ++i) {
        const int key = lockKey(mPanes[i].id);
        if (key == 0)
            continue;
        // The low bit of GetKeyState is the toggle state; the high bit only tells that the key is
        // down.
        const bool locked = (GetKeyState(key) & 1) != 0;
        if (locked != mPanes[i].shown) {
            mPanes[i].shown = locked;
            setPaneText(static_cast<int>(i), locked ? mPanes[i].text : std::string());
        }
    }
}
