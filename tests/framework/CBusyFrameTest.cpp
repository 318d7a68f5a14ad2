/*
 * Checks that a CBusyFrame disables a frame's menu and controls for as long as it lives, except
 * the one control it is given, and restores their earlier state when it is destroyed. The fixture
 * opens a new document through the template, then shows and activates the frame, because the tests
 * set and read the keyboard focus.
 */
#include "framework/CBusyFrame.h"

#include "framework/CSingleDocTemplate.h"
#include "tests/framework/TestFrame.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class CBusyFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(mTemplate->openDocumentFile(nullptr), nullptr);
        mFrame = static_cast<TestFrame*>(mTemplate->frame());
        mFrame->showWindow(SW_SHOW);
        SetForegroundWindow(mFrame->hwnd());
        SetActiveWindow(mFrame->hwnd());
        mEdit = mFrame->activeView()->dialogItem(IDC_TEST_EDIT);
        mList = mFrame->activeView()->dialogItem(IDC_TEST_LIST);
    }

    bool menuGrayed() const { return (GetMenuState(GetMenu(mFrame->hwnd()), 0, MF_BYPOSITION) & MF_GRAYED) != 0; }

    CWinApp mApp;
    std::unique_ptr<CSingleDocTemplate> mTemplate =
        CSingleDocTemplate::make<TestDocument, TestFrame, TestView>(IDR_TESTER);
    TestFrame* mFrame = nullptr;
    HWND mEdit = nullptr;
    HWND mList = nullptr;
};

TEST_F(CBusyFrameTest, onlyTheKeptControlTakesInputAndHasTheFocusUntilTheEnd)
{
    SetFocus(mList);
    ASSERT_EQ(GetFocus(), mList);
    // The optional lets the test end the busy state with reset() and go on checking in the same
    // scope.
    std::optional<CBusyFrame> busy(std::in_place, *mFrame, mEdit);
    EXPECT_EQ(GetFocus(), mEdit);
    EXPECT_TRUE(IsWindowEnabled(mEdit));
    EXPECT_FALSE(IsWindowEnabled(mList));
    EXPECT_TRUE(menuGrayed());

    busy.reset();
    EXPECT_TRUE(IsWindowEnabled(mList));
    EXPECT_FALSE(menuGrayed());
    EXPECT_EQ(GetFocus(), mList);
}

TEST_F(CBusyFrameTest, whatWasDisabledBeforeStaysDisabled)
{
    // The list and the first menu item are disabled beforehand, so restoring means putting back
    // the earlier state, not enabling everything.
    EnableWindow(mList, FALSE);
    EnableMenuItem(GetMenu(mFrame->hwnd()), 0, MF_BYPOSITION | MF_GRAYED);
    {
        const CBusyFrame busy(*mFrame, mEdit);
    }
    EXPECT_FALSE(IsWindowEnabled(mList));
    EXPECT_TRUE(menuGrayed());
    EXPECT_TRUE(IsWindowEnabled(mEdit));
}

} // namespace
