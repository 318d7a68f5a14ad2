#include "framework/CFrameWnd.h"

#include "framework/CDocument.h"
#include "framework/CFormView.h"
#include "framework/CStatusBar.h"
#include "framework/CWinApp.h"
#include "framework/FrameworkResource.h"
#include "platform/windows/WideText.h"

namespace {

constexpr const wchar_t* kFrameClass = L"CorvaneFrame";

}

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    if (mHwnd != nullptr)
        DestroyWindow(mHwnd);
}

bool CFrameWnd::loadFrame(UINT resourceId, const CCreateContext& context)
{
    CWinApp* app = CWinApp::current();
    const HINSTANCE instance = app->instance();
    const std::string documentString = app->loadString(resourceId);
    mTitle = documentString.substr(0, documentString.find('\n'));

    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    if (!GetClassInfoExW(instance, kFrameClass, &windowClass)) {
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = CWnd::windowProcedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(resourceId));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                                            GetSystemMetrics(SM_CXSMICON),
                                                            GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
        windowClass.lpszClassName = kFrameClass;
        if (!RegisterClassExW(&windowClass))
            return false;
    }

    mContext = context;
    mDocument = context.document;
    // Loaded resources belong to the module and need no freeing.
    mAccelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(resourceId));
    const HMENU menu = LoadMenuW(instance, MAKEINTRESOURCEW(resourceId));
    const HWND created = CreateWindowExW(WS_EX_OVERLAPPEDWINDOW, kFrameClass, wideText(mTitle).c_str(),
                                         WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, instance, this);
    mContext = {};
    return created != nullptr;
}

int CFrameWnd::onCreate(CREATESTRUCTW&)
{
    if (!mContext.newView)
        return 0;
    mView = mContext.newView();
    if (!mView->create(*this, AFX_IDW_PANE_FIRST, mContext.document)) {
        mView.reset();
        return -1;
    }
    return 0;
}

void CFrameWnd::initialUpdateFrame()
{
    showIdleMessage();
    if (mView != nullptr)
        mView->onInitialUpdate();
    updateFrameTitle();
}

void CFrameWnd::updateFrameTitle()
{
    if (mDocument == nullptr || mDocument->title().empty())
        setWindowText(mTitle);
    else
        setWindowText(mDocument->title() + " - " + mTitle);
}

CStatusBar* CFrameWnd::messageBar() const
{
    const HWND bar = GetDlgItem(mHwnd, AFX_IDW_STATUS_BAR);
    return bar != nullptr ? dynamic_cast<CStatusBar*>(fromHandle(bar)) : nullptr;
}

void CFrameWnd::setMessageText(const std::string& text) const
{
    if (CStatusBar* bar = messageBar())
        bar->setPaneText(0, text);
}

void CFrameWnd::showIdleMessage() const
{
    setMessageText(CWinApp::current()->loadString(AFX_IDS_IDLEMESSAGE));
}

void CFrameWnd::showProgress(const std::string& text) const
{
    setMessageText(text);
    RedrawWindow(mHwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

void CFrameWnd::endWork()
{
    if (mWorkDepth > 0)
        --mWorkDepth;
    if (mWorkDepth == 0 && mCloseWaiting) {
        mCloseWaiting = false;
        PostMessageW(mHwnd, WM_CLOSE, 0, 0);
    }
}

void CFrameWnd::checkMenuItem(UINT id, bool checked) const
{
    if (const HMENU menu = GetMenu(mHwnd))
        CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void CFrameWnd::saveFocus()
{
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(mHwnd, focus))
        mFocus = focus;
}

void CFrameWnd::restoreFocus() const
{
    if (mFocus != nullptr && IsWindow(mFocus) && IsChild(mHwnd, mFocus) && IsWindowVisible(mFocus) &&
        IsWindowEnabled(mFocus)) {
        SetFocus(mFocus);
        return;
    }
    if (mView != nullptr && mView->hwnd() != nullptr)
        SetFocus(mView->hwnd());
}

void CFrameWnd::recalcLayout()
{
    RECT client;
    GetClientRect(mHwnd, &client);
    int bottom = client.bottom;
    CStatusBar* bar = messageBar();
    if (bar != nullptr && bar->isVisible()) {
        bar->layout();
        RECT barRect;
        GetWindowRect(bar->hwnd(), &barRect);
        bottom -= barRect.bottom - barRect.top;
    }
    if (mView != nullptr && mView->hwnd() != nullptr)
        MoveWindow(mView->hwnd(), 0, 0, client.right, bottom > 0 ? bottom : 0, TRUE);
}

bool CFrameWnd::preTranslateMessage(MSG& message)
{
    if (mAccelerators != nullptr && message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST &&
        (message.hwnd == mHwnd || IsChild(mHwnd, message.hwnd)) &&
        TranslateAcceleratorW(mHwnd, mAccelerators, &message) != 0)
        return true;
    return mView != nullptr && mView->preTranslateMessage(message);
}

void CFrameWnd::onIdle()
{
    if (CStatusBar* bar = messageBar())
        bar->updateIndicators();
}

bool CFrameWnd::onCommand(int id, int notification, HWND control)
{
    if (mView != nullptr && mView->onCommand(id, notification, control))
        return true;
    if (id == ID_VIEW_STATUS_BAR && control == nullptr) {
        toggleStatusBar();
        return true;
    }
    CWinApp* app = CWinApp::current();
    return control == nullptr && app != nullptr && app->onCommand(id);
}

void CFrameWnd::toggleStatusBar()
{
    CStatusBar* bar = messageBar();
    if (bar == nullptr)
        return;
    bar->showWindow(bar->isVisible() ? SW_HIDE : SW_SHOW);
    recalcLayout();
}

void CFrameWnd::onMenuSelect(UINT item, UINT flags, HMENU menu)
{
    CWinApp* app = CWinApp::current();
    if (flags == 0xFFFF && menu == nullptr) {
        // The menu closed.
        showIdleMessage();
        return;
    }
    if ((flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU)) != 0) {
        setMessageText({});
        return;
    }
    // A command's string is "<prompt>\n<tool tip>"; the prompt is shown.
    const std::string prompt = app->loadString(item);
    setMessageText(prompt.substr(0, prompt.find('\n')));
}

void CFrameWnd::onInitMenuPopup(HMENU popup)
{
    const CStatusBar* bar = messageBar();
    const UINT state = bar != nullptr && bar->isVisible() ? MF_CHECKED : MF_UNCHECKED;
    CheckMenuItem(popup, ID_VIEW_STATUS_BAR, MF_BYCOMMAND | state);
    EnableMenuItem(popup, ID_VIEW_STATUS_BAR, MF_BYCOMMAND | (bar != nullptr ? MF_ENABLED : MF_GRAYED));
}

LRESULT CFrameWnd::windowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return onCreate(*reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            recalcLayout();
        return 0;
    case WM_CLOSE:
        if (mWorkDepth > 0) {
            mCloseWaiting = true;
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // Work that lets the window answer (a press with its Stop) shows
        // that it runs, and that the window still takes a click.
        if (mWorkDepth > 0 && LOWORD(lParam) == HTCLIENT && IsWindowEnabled(mHwnd)) {
            SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_APPSTARTING)));
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            saveFocus();
        // The system then gives the frame the focus, which WM_SETFOCUS passes on.
        break;
    case WM_SETFOCUS:
        restoreFocus();
        return 0;
    case WM_COMMAND:
        if (onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)))
            return 0;
        break;
    case WM_MENUSELECT:
        onMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return 0;
    case WM_INITMENUPOPUP:
        if (HIWORD(lParam) == 0)
            onInitMenuPopup(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_DESTROY: {
        CWinApp* app = CWinApp::current();
        if (app != nullptr && app->mainWnd() == this) {
            app->setMainWnd(nullptr);
            PostQuitMessage(0);
        }
        return 0;
    }
    default:
        break;
    }
    return CWnd::windowProc(message, wParam, lParam);
}
