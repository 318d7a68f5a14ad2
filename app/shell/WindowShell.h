#pragma once

#include "app/view/Shell.h"
#include "framework/CWaitCursor.h"

#include <memory>
#include <string>

class CFrameWnd;

/// The catalogue's and the conversion's window services: message boxes with
/// the application's title over the main window, the wait cursor, and the
/// main window's status bar. While the wait cursor shows, the main window
/// knows that work runs.
class WindowShell : public Shell {
public:
    void messageBox(const std::string& text) override;
    void messageBox(Message message) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    void showProgress(const std::string& text) override;
    void showReady() override;
    bool confirm(const std::string& question) override;
    /// Handles the input waiting for the window, then says whether a Stop
    /// came, now or before.
    bool stopRequested() override;

    /// The user asked to stop the work in progress.
    void requestStop() { mStopRequested = true; }
    /// New work begins: no Stop asked for yet.
    void clearStop() { mStopRequested = false; }

private:
    std::unique_ptr<CWaitCursor> mWaitCursor;
    /// The frame told that work runs while the wait cursor shows.
    CFrameWnd* mWorkFrame = nullptr;
    bool mStopRequested = false;
};
