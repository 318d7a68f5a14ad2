/*
 * Carries out window services through the application object and its main frame, skipping the
 * status bar and work notices when there is no frame. Running work learns of a Stop by polling
 * stopRequested.
 */
#include "app/shell/WindowShell.h"

#include "app/shell/resource.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"

void WindowShell::messageBox(const std::string& text)
{
    CWinApp::current()->messageBox(text);
}

void WindowShell::messageBox(Message message)
{
    switch (message) {
    case Message::NoTracksSelected:
        CWinApp::current()->messageBox(IDP_NO_TRACKS_SELECTED);
        break;
    case Message::NoTracksSelectedForRestore:
        CWinApp::current()->messageBox(IDP_NO_TRACKS_SELECTED_FOR_RESTORE);
        break;
    }
}

void WindowShell::beginWaitCursor()
{
    // Nested calls are not counted: after two begins, the first end already ends the wait.
    if (mWaitCursor != nullptr)
        return;
    mWaitCursor = std::make_unique<CWaitCursor>();
    // Kept so that endWork reaches the same frame as beginWork.
    mWorkFrame = CWinApp::current()->mainWnd();
    if (mWorkFrame != nullptr)
        mWorkFrame->beginWork();
}

void WindowShell::endWaitCursor()
{
    if (mWaitCursor == nullptr)
        return;
    mWaitCursor.reset();
    if (mWorkFrame != nullptr)
        mWorkFrame->endWork();
    mWorkFrame = nullptr;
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

bool WindowShell::confirm(const std::string& question)
{
    return CWinApp::current()->messageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool WindowShell::stopRequested()
{
    // Pumped before the flag is read, so a Stop still queued counts now; handlers run inside this
    // call.
    CWinApp::current()->pumpWaitingMessages();
    return mStopRequested;
}
