#include "framework/CFormView.h"

#include "framework/CFrameWnd.h"
#include "framework/CListBox.h"
#include "framework/CWinApp.h"

#include <algorithm>
#include <iterator>

namespace {

/// A line of the form's scroll bars, in pixels.
constexpr int kScrollLine = 16;
/// Lines one notch of the mouse wheel scrolls.
constexpr int kWheelLines = 3;

/// A Space for an empty list box of multiple or extended selection.
bool isSpaceForEmptyList(const MSG& message)
{
    const bool space = ((message.message == WM_KEYDOWN || message.message == WM_KEYUP) && message.wParam == VK_SPACE) ||
                       (message.message == WM_CHAR && message.wParam == ' ');
    if (!space)
        return false;
    wchar_t name[16] = {};
    GetClassNameW(message.hwnd, name, static_cast<int>(std::size(name)));
    if (lstrcmpiW(name, L"ListBox") != 0)
        return false;
    CListBox list;
    list.attach(message.hwnd);
    return list.isMultipleSelection() && list.count() == 0;
}

} // namespace

bool CFormView::create(CFrameWnd& frame, UINT id, CDocument* document)
{
    mFrame = &frame;
    mDocument = document;
    const HWND form = CreateDialogParamW(CWinApp::current()->instance(), MAKEINTRESOURCEW(mTemplateId), frame.hwnd(),
                                         dialogProcedure, reinterpret_cast<LPARAM>(this));
    if (form == nullptr)
        return false;
    if ((GetWindowLongW(form, GWL_STYLE) & WS_CHILD) == 0) {
        DestroyWindow(form);
        return false;
    }
    SetWindowLongPtrW(form, GWLP_ID, static_cast<LONG_PTR>(id));
    ShowWindow(form, SW_SHOW);
    return true;
}

BOOL CFormView::onInitDialog()
{
    RECT client;
    GetClientRect(mHwnd, &client);
    mFormSize = {client.right - client.left, client.bottom - client.top};
    for (HWND child = GetWindow(mHwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect;
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, mHwnd, reinterpret_cast<POINT*>(&rect), 2);
        mDesigned[child] = rect;
    }
    return FALSE;
}

RECT CFormView::designedRect(HWND control) const
{
    const auto found = mDesigned.find(control);
    return found != mDesigned.end() ? found->second : RECT{};
}

void CFormView::placeControl(HWND control, int dx, int dy, int dw, int dh) const
{
    const RECT designed = designedRect(control);
    SetWindowPos(control, nullptr, designed.left + dx - mScroll.x, designed.top + dy - mScroll.y,
                 designed.right - designed.left + dw, designed.bottom - designed.top + dh,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFormView::updateLayout()
{
    if (mFormSize.cx <= 0 || mFormSize.cy <= 0)
        return;
    RECT client;
    GetClientRect(mHwnd, &client);
    layoutForm({std::max(0L, LONG(client.right - mFormSize.cx)), std::max(0L, LONG(client.bottom - mFormSize.cy))});
    InvalidateRect(mHwnd, nullptr, TRUE);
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
    // The whole view, scroll bars included: the view has no border, and once
    // it fits the form it shows no scroll bars.
    RECT view;
    GetWindowRect(mHwnd, &view);
    RECT frame;
    GetWindowRect(mFrame->hwnd(), &frame);
    const int width = frame.right - frame.left + mFormSize.cx - (view.right - view.left);
    const int height = frame.bottom - frame.top + mFormSize.cy - (view.bottom - view.top);
    SetWindowPos(mFrame->hwnd(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CFormView::preTranslateMessage(MSG& message)
{
    if (message.message == WM_LBUTTONDBLCLK)
        return message.hwnd != mHwnd && IsChild(mHwnd, message.hwnd) && onControlDoubleClick(message.hwnd);
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST)
        return false;
    if (message.hwnd != mHwnd && !IsChild(mHwnd, message.hwnd))
        return false;
    if (message.message == WM_KEYDOWN && message.hwnd != mHwnd &&
        onControlKey(message.hwnd, static_cast<UINT>(message.wParam), GetKeyState(VK_CONTROL) < 0))
        return true;
    if (isSpaceForEmptyList(message))
        return true;
    if (IsDialogMessageW(mHwnd, &message) == FALSE)
        return false;
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN || message.message == WM_SYSCHAR)
        scrollIntoView(GetFocus());
    return true;
}

void CFormView::updateScrollBars()
{
    if (mUpdatingScrollBars || mFormSize.cx <= 0 || mFormSize.cy <= 0)
        return;
    mUpdatingScrollBars = true;
    RECT window;
    GetWindowRect(mHwnd, &window);
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    // A bar on one side takes room from the other.
    bool horizontal = width < mFormSize.cx;
    bool vertical = height < mFormSize.cy;
    if (horizontal && !vertical)
        vertical = height - GetSystemMetrics(SM_CYHSCROLL) < mFormSize.cy;
    if (vertical && !horizontal)
        horizontal = width - GetSystemMetrics(SM_CXVSCROLL) < mFormSize.cx;
    if (horizontal)
        height = std::max(0, height - GetSystemMetrics(SM_CYHSCROLL));
    if (vertical)
        width = std::max(0, width - GetSystemMetrics(SM_CXVSCROLL));

    // A page as large as the form hides the bar.
    const POINT position = {horizontal ? std::clamp(mScroll.x, 0L, LONG(mFormSize.cx - width)) : 0,
                            vertical ? std::clamp(mScroll.y, 0L, LONG(mFormSize.cy - height)) : 0};
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = mFormSize.cx - 1;
    info.nPage = static_cast<UINT>(horizontal ? width : mFormSize.cx);
    info.nPos = position.x;
    SetScrollInfo(mHwnd, SB_HORZ, &info, TRUE);
    info.nMax = mFormSize.cy - 1;
    info.nPage = static_cast<UINT>(vertical ? height : mFormSize.cy);
    info.nPos = position.y;
    SetScrollInfo(mHwnd, SB_VERT, &info, TRUE);
    // With the bars in place, the controls follow.
    scrollTo(position);
    mUpdatingScrollBars = false;
}

void CFormView::scrollTo(POINT position)
{
    RECT client;
    GetClientRect(mHwnd, &client);
    position.x = std::clamp(position.x, 0L, std::max(0L, LONG(mFormSize.cx - client.right)));
    position.y = std::clamp(position.y, 0L, std::max(0L, LONG(mFormSize.cy - client.bottom)));
    if (position.x == mScroll.x && position.y == mScroll.y)
        return;
    ScrollWindowEx(mHwnd, mScroll.x - position.x, mScroll.y - position.y, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    mScroll = position;
    SetScrollPos(mHwnd, SB_HORZ, mScroll.x, TRUE);
    SetScrollPos(mHwnd, SB_VERT, mScroll.y, TRUE);
}

void CFormView::scrollIntoView(HWND control)
{
    if (control == nullptr || !IsChild(mHwnd, control))
        return;
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, mHwnd, reinterpret_cast<POINT*>(&rect), 2);
    RECT client;
    GetClientRect(mHwnd, &client);
    // The nearer edge first; a control larger than the view shows its top left.
    const auto shift = [](LONG low, LONG high, LONG size) -> LONG {
        if (low < 0)
            return low;
        if (high > size)
            return std::min(high - size, low);
        return 0;
    };
    scrollTo({mScroll.x + shift(rect.left, rect.right, client.right),
              mScroll.y + shift(rect.top, rect.bottom, client.bottom)});
}

void CFormView::onScroll(int bar, int request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(mHwnd, bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= kScrollLine;
        break;
    case SB_LINEDOWN:
        position += kScrollLine;
        break;
    case SB_PAGEUP:
        position -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += static_cast<int>(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    POINT target = mScroll;
    (bar == SB_HORZ ? target.x : target.y) = position;
    scrollTo(target);
}

LRESULT CFormView::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // A control's notification while the framework itself fills the
        // controls is its own doing, not the user's.
        if (lParam != 0 && mExchanging)
            return TRUE;
        break;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) {
            updateScrollBars();
            updateLayout();
        }
        return FALSE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Only the view's own bars; scroll bar controls have their own window.
        if (lParam != 0)
            break;
        onScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return TRUE;
    case WM_MOUSEWHEEL:
        if ((GetWindowLongW(mHwnd, GWL_STYLE) & WS_VSCROLL) == 0)
            break;
        scrollTo({mScroll.x, mScroll.y - GET_WHEEL_DELTA_WPARAM(wParam) * kWheelLines * kScrollLine / WHEEL_DELTA});
        return TRUE;
    default:
        break;
    }
    return CDialogWindow::windowProc(message, wParam, lParam);
}
