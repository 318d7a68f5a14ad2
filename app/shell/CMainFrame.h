#pragma once

#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"

/// The main window, with its status bar: a message pane, the count of tracks
/// that could not be read, and the CAP, NUM and SCRL indicators.
class CMainFrame : public CFrameWnd {
protected:
    int onCreate(CREATESTRUCTW& create) override;

private:
    CStatusBar mStatusBar;
};
