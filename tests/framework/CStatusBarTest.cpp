#include "framework/CStatusBar.h"

#include "framework/CSingleDocTemplate.h"
#include "tests/framework/TestFrame.h"

#include <gtest/gtest.h>

namespace {

/// Sets or clears the lock state of a key, as the thread sees it.
void setLocked(int key, bool locked)
{
    BYTE state[256];
    GetKeyboardState(state);
    state[key] = locked ? 1 : 0;
    SetKeyboardState(state);
}

TEST(CStatusBarTest, eachLockIndicatorShowsItsTextOnlyWhileItsKeyIsLocked)
{
    CWinApp app;
    auto docTemplate = CSingleDocTemplate::make<TestDocument, TestFrame, TestView>(IDR_TESTER);
    ASSERT_NE(docTemplate->openDocumentFile(nullptr), nullptr);
    CStatusBar& bar = static_cast<TestFrame*>(docTemplate->frame())->statusBar;
    ASSERT_EQ(bar.paneCount(), 4);

    const struct {
        int key;
        int pane;
        const char* text;
    } indicators[] = {{VK_CAPITAL, 1, "CAP"}, {VK_NUMLOCK, 2, "NUM"}, {VK_SCROLL, 3, "SCRL"}};
    for (const auto& locked : indicators) {
        for (const auto& other : indicators)
            setLocked(other.key, other.key == locked.key);
        bar.updateIndicators();
        for (const auto& shown : indicators)
            EXPECT_EQ(paneText(bar, shown.pane), shown.key == locked.key ? shown.text : "")
                << locked.text << " locked, pane " << shown.pane;
    }
    for (const auto& key : indicators)
        setLocked(key.key, false);
    bar.updateIndicators();
    for (const auto& shown : indicators)
        EXPECT_EQ(paneText(bar, shown.pane), "");
}

} // namespace
