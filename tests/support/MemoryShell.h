#pragma once

#include "app/view/Shell.h"

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

/// Shell services held in memory: message boxes and status texts are
/// recorded, not shown.
class MemoryShell : public Shell {
public:
    /// What showReady records among the status texts.
    static constexpr const char* kReady = "Ready";

    void messageBox(const std::string& text) override { mMessages.push_back(text); }
    /// Records the text the window's string table holds for the message.
    void messageBox(Message message) override
    {
        switch (message) {
        case Message::NoTracksSelected:
            mMessages.push_back("No tracks are currently selected for conversion.");
            break;
        case Message::NoTracksSelectedForRestore:
            mMessages.push_back("No tracks are currently selected in the OK lists.");
            break;
        }
    }
    /// Records the question among the messages and gives the answer set by answerQuestions.
    bool confirm(const std::string& question) override
    {
        mMessages.push_back(question);
        return mAnswer;
    }
    void beginWaitCursor() override { ++mWaitDepth; ++mWaitCount; }
    void endWaitCursor() override { --mWaitDepth; }
    void showProgress(const std::string& text) override
    {
        mStatusTexts.push_back(text);
        if (mOnProgress)
            mOnProgress(text);
    }
    void showReady() override { mStatusTexts.push_back(kReady); }
    /// True from the call that stopAfter names on.
    bool stopRequested() override { return ++mStopChecks > mStopAfter; }

    /// Every message shown, oldest first.
    const std::vector<std::string>& messages() const { return mMessages; }
    void clearMessages() { mMessages.clear(); }
    /// How many wait cursors are shown now (0 when none).
    int waitDepth() const { return mWaitDepth; }
    /// How many times the wait cursor was shown.
    int waitCount() const { return mWaitCount; }
    /// Every status text shown, oldest first; kReady for each showReady.
    const std::vector<std::string>& statusTexts() const { return mStatusTexts; }
    /// Called with each progress text as it is shown, to look at the lists then.
    void onProgress(std::function<void(const std::string&)> observer) { mOnProgress = std::move(observer); }
    /// The answer confirm gives (Yes unless set).
    void answerQuestions(bool yes) { mAnswer = yes; }
    /// The user asks to stop once stopRequested has answered no that many times.
    void stopAfter(int checks) { mStopAfter = checks; }
    /// How many times stopRequested was called.
    int stopChecks() const { return mStopChecks; }

private:
    std::vector<std::string> mMessages;
    int mWaitDepth = 0;
    int mWaitCount = 0;
    std::vector<std::string> mStatusTexts;
    std::function<void(const std::string&)> mOnProgress;
    bool mAnswer = true;
    int mStopAfter = std::numeric_limits<int>::max();
    int mStopChecks = 0;
};
