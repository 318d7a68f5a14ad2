#pragma once

#include "framework/CWnd.h"

#include <string>
#include <vector>

/// The status bar at the bottom of a frame: panes from left to right, the
/// message pane (ID_SEPARATOR) taking what the indicators leave. An
/// indicator's text is the string of its identifier; the lock-key indicators
/// show it only while their key is locked.
class CStatusBar : public CWnd {
public:
    bool create(CWnd& parent, UINT id);
    bool setIndicators(const UINT* ids, int count);

    int paneCount() const { return static_cast<int>(mPanes.size()); }
    void setPaneText(int index, const std::string& text) const;
    /// Shows text in the indicator pane of that identifier, the pane
    /// made as wide as the text needs (none when it is empty).
    void setIndicatorText(UINT id, const std::string& text);
    /// Fits the panes to the bar's width after the frame changed size.
    void layout() const;
    /// Shows or blanks each lock-key indicator by its key's state.
    void updateIndicators();

private:
    struct Pane {
        UINT id;
        std::string text;
        int width;
        bool shown;
    };

    /// The key whose lock state a pane follows, or 0.
    static int lockKey(UINT id);

    std::vector<Pane> mPanes;
};
