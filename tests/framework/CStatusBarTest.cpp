/*
 * Tests the status bar's indicator panes: the lock key texts and panes that change width with
 * their text. The first test uses the bar the test frame already has, sets the thread's key state
 * and asks for an update. The second creates another bar on the same frame and measures its panes
 * through the control's own messages. Pane 0 is the message pane, so the indicators start at 1.
 */
#include "framework/CStatusBar.h"

#include "framework/CSingleDocTemplate.h"
#include "tests/framework/TestFrame.h"

#include <gtest/gtest.h>

namespace {

/// Sets or clears the lock state of a key, as the thread sees it.
void setLocked(int key, bool locked)
{
    // The low bit of a key's byte holds its lock state. The whole table is read and written back
    // so that other keys keep theirs; it belongs to the calling thread, so the keyboard's lights
    // do not change.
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
        // Exactly one of the three keys is locked in each round, so a pane that followed the wrong
        // key would show up at once.
        for (const auto& other : indicators)
            setLocked(other.key, other.key == locked.key);
        bar.updateIndicators();
        for (const auto& shown : indicators)
            EXPECT_EQ(paneText(bar, shown.pane), shown.key == locked.key ? shown.text : "")
                << locked.text << " locked, pane " << shown.pane;
    }
    // All three locks are cleared at the end, which also checks that a text shown earlier is
    // removed.
    for (const auto& key : indicators)
        setLocked(key.key, false);
    bar.updateIndicators();
    for (const auto& shown : indicators)
        EXPECT_EQ(paneText(bar, shown.pane), "");
}

TEST(CStatusBarTest, anIndicatorTakesTheWidthItsTextNeedsAndNoneWhenEmpty)
{
    CWinApp app;
    auto docTemplate = CSingleDocTemplate::make<TestDocument, TestFrame, TestView>(IDR_TESTER);
    ASSERT_NE(docTemplate->openDocumentFile(nullptr), nullptr);
    CFrameWnd& frame = *docTemplate->frame();
    frame.showWindow(SW_SHOW);
    CStatusBar bar;
    // The next identifier is used because the frame's own status bar already exists as another
    // child.
    ASSERT_TRUE(bar.create(frame, AFX_IDW_STATUS_BAR + 1));
    static const UINT indicators[] = {ID_SEPARATOR, ID_TEST_INDICATOR, ID_INDICATOR_CAPS};
    ASSERT_TRUE(bar.setIndicators(indicators, 3));
    // Asks the control for the pane's rectangle, so the width is what the bar really uses and not
    // what the class has worked out.
    const auto paneWidth = [&](int index) {
        RECT rect{};
        bar.sendMessage(SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return int(rect.right - rect.left);
    };
    // The pane starts with the text of its string resource, and that width is the reference for
    // the comparisons below.
    EXPECT_EQ(paneText(bar, 1), "Sample");
    const int sample = paneWidth(1);

    bar.setIndicatorText(ID_TEST_INDICATOR, "12 unreadable tracks, and a few more words");
    EXPECT_EQ(paneText(bar, 1), "12 unreadable tracks, and a few more words");
    EXPECT_GT(paneWidth(1), sample);
    const int longer = paneWidth(1);
    bar.setIndicatorText(ID_TEST_INDICATOR, "");
    EXPECT_EQ(paneText(bar, 1), "");
    EXPECT_LT(paneWidth(1), sample);
    // The message pane takes the room; a text again gets it back.
    bar.setIndicatorText(ID_TEST_INDICATOR, "12 unreadable tracks, and a few more words");
    // The width must be exactly the earlier one, which shows that it depends on the text alone and
    // not on the widths before it.
    EXPECT_EQ(paneWidth(1), longer);
    // Not an indicator of this bar: nothing changes.
    bar.setIndicatorText(ID_INDICATOR_NUM, "x");
    EXPECT_EQ(paneText(bar, 1), "12 unreadable tracks, and a few more words");
    // The window is destroyed while the bar object and its parent frame still exist.
    DestroyWindow(bar.hwnd());
}

} // namespace
