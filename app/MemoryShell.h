#pragma once

#include "app/Shell.h"

#include <string>
#include <vector>

/// Shell services held in memory: message boxes are recorded, not shown.
class MemoryShell : public Shell {
public:
    void messageBox(const std::string& text) override { mMessages.push_back(text); }
    void beginWaitCursor() override { ++mWaitDepth; ++mWaitCount; }
    void endWaitCursor() override { --mWaitDepth; }

    /// Every message shown, oldest first.
    const std::vector<std::string>& messages() const { return mMessages; }
    void clearMessages() { mMessages.clear(); }
    /// How many wait cursors are shown now (0 when none).
    int waitDepth() const { return mWaitDepth; }
    /// How many times the wait cursor was shown.
    int waitCount() const { return mWaitCount; }

private:
    std::vector<std::string> mMessages;
    int mWaitDepth = 0;
    int mWaitCount = 0;
};
