/*
 * Adds the status bar while the main window is being created; a failed step returns -1, which
 * reports the creation as failed.
 */
#include "app/shell/CMainFrame.h"

#include "app/shell/resource.h"
#include "framework/FrameworkResource.h"

namespace {

constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_UNREADABLE, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                ID_INDICATOR_SCRL};

}

int CMainFrame::onCreate(CREATESTRUCTW& create)
{
    if (CFrameWnd::onCreate(create) == -1)
        return -1;
    if (!mStatusBar.create(*this, AFX_IDW_STATUS_BAR))
        return -1;
    // The panes must exist before one's text can be set below.
    if (!mStatusBar.setIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    // Empty until a scan finds a track it cannot read.
    mStatusBar.setIndicatorText(ID_INDICATOR_UNREADABLE, {});
    return 0;
}
