#include "app/shell/WindowShell.h"

#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"

void WindowShell::messageBox(const std::string& text)
{
    CWinApp::current()->messageBox(text);
}

void WindowShell::beginWaitCursor()
{
    if (mWaitCursor == nullptr)
        mWaitCursor = std::make_unique<CWaitCursor>();
}

void WindowShell::endWaitCursor()
{
    mWaitCursor.reset();
}

void WindowShell::showProgress(const std::string& text)
{
    if (const CFrameWnd* frame = CWinApp::current()->mainWnd())
        frame->showProgress(text);
}

void WindowShell::showReady()
{
    if (const CFrameWnd* frame = CWinApp::current()->mainWnd())
        frame->showIdleMessage();
}
