/*
 * Runs the program around one CWinApp, whose constructor registers it in sApp for current to
 * return. run and pumpWaitingMessages both offer a message to the main frame's preTranslateMessage
 * before dispatching it, and run calls onIdle when the queue is empty. Documents are opened
 * through the one template held in mDocTemplate, so addDocTemplate has to come before
 * processShellCommand or onFileNew can open anything. The main window is a plain pointer that this
 * class does not own, and it may be null.
 */
#include "framework/CWinApp.h"

#include "framework/CCommandLineInfo.h"
#include "framework/CFrameWnd.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/FrameworkResource.h"
#include "platform/windows/WideText.h"

#include <commctrl.h>
#include <shellapi.h>

#include <array>

CWinApp* CWinApp::sApp = nullptr;

CWinApp::CWinApp() : mInstance(GetModuleHandleW(nullptr))
{
    sApp = this;
}

CWinApp::~CWinApp()
{
    if (sApp == this)
        sApp = nullptr;
}

CWinApp* CWinApp::current()
{
    return sApp;
}

BOOL CWinApp::initInstance()
{
    return TRUE;
}

int CWinApp::run()
{
    MSG message;
    bool idle = true;
    for (;;) {
        // PeekMessageW only looks and does not wait, so onIdle runs once after the queue empties;
        // GetMessageW then sleeps until a message comes and idle is set again.
        if (idle && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            onIdle();
            idle = false;
        }
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0)
            break;
        // -1 is GetMessageW's error result, so there is no message to dispatch.
        if (got == -1)
            return -1;
        if (mMainWnd == nullptr || !mMainWnd->preTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        idle = true;
    }
    exitInstance();
    // The exit code is the one given to PostQuitMessage, not the value exitInstance returns.
    return static_cast<int>(message.wParam);
}

int CWinApp::exitInstance()
{
    return 0;
}

void CWinApp::pumpWaitingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // PM_REMOVE has already taken WM_QUIT out, so it is posted again with its exit code;
            // otherwise run would wait on without seeing it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (mMainWnd == nullptr || !mMainWnd->preTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void CWinApp::onIdle()
{
    if (mMainWnd != nullptr && mMainWnd->hwnd() != nullptr)
        mMainWnd->onIdle();
}

bool CWinApp::onCommand(int id)
{
    if (id == ID_APP_EXIT && mMainWnd != nullptr && mMainWnd->hwnd() != nullptr) {
        mMainWnd->sendMessage(WM_CLOSE);
        return true;
    }
    return false;
}

void CWinApp::addDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate)
{
    mDocTemplate = std::move(docTemplate);
}

void CWinApp::parseCommandLine(CCommandLineInfo& info) const
{
    // The wide command line: a file's name as the system holds it.
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr)
        return;
    for (int i = 1; i < count; ++i) {
        const std::string parameter = narrowText(arguments[i]);
        // "/x" is passed on as "x" with flag true, "a.txt" unchanged with flag false; the loop
        // starts at 1 to skip the program's name.
        const bool flag = !parameter.empty() && (parameter[0] == '-' || parameter[0] == '/');
        info.parseParam(flag ? parameter.c_str() + 1 : parameter.c_str(), flag);
    }
    LocalFree(arguments);
}

bool CWinApp::processShellCommand(const CCommandLineInfo& info)
{
    if (mDocTemplate == nullptr)
        return false;
    switch (info.shellCommand()) {
    case CCommandLineInfo::ShellCommand::fileNew:
        return mDocTemplate->openDocumentFile(nullptr) != nullptr;
    case CCommandLineInfo::ShellCommand::fileOpen:
        return mDocTemplate->openDocumentFile(info.fileName().c_str()) != nullptr;
    case CCommandLineInfo::ShellCommand::fileNothing:
        return true;
    }
    return false;
}

void CWinApp::onFileNew()
{
    if (mDocTemplate != nullptr)
        mDocTemplate->openDocumentFile(nullptr);
}

void CWinApp::enable3dControls()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
}

std::string CWinApp::loadString(UINT id) const
{
    // Room for 1023 characters and the ending null; LoadStringW cuts longer strings and returns 0
    // for a missing one, which gives an empty result.
    std::array<wchar_t, 1024> buffer{};
    const int length = LoadStringW(mInstance, id, buffer.data(), static_cast<int>(buffer.size()));
    return narrowText(std::wstring(buffer.data(), static_cast<std::size_t>(length > 0 ? length : 0)));
}

const std::string& CWinApp::appTitle() const
{
    if (mAppTitle.empty())
        mAppTitle = loadString(AFX_IDS_APP_TITLE);
    return mAppTitle;
}

int CWinApp::messageBox(const std::string& text, UINT type) const
{
    // Only an OK box without an icon gets one; a question such as MB_YESNO keeps its type as
    // given.
    if ((type & MB_ICONMASK) == 0 && (type & MB_TYPEMASK) == MB_OK)
        type |= MB_ICONEXCLAMATION;
    HWND owner = mMainWnd != nullptr ? mMainWnd->hwnd() : nullptr;
    return MessageBoxW(owner, wideText(text).c_str(), wideText(appTitle()).c_str(), type);
}

int CWinApp::messageBox(UINT stringId, UINT type) const
{
    return messageBox(loadString(stringId), type);
}
