/*
 * Tests the main frame window around a view and a status bar: layout, menu state and prompts,
 * focus, closing and shortcut keys. The fixture opens a new document through the template, which
 * leaves the frame hidden; tests that need activation show it themselves. Most tests send the
 * frame the messages Windows would send and then read back window rectangles, menu flags or pane
 * texts. Tests that destroy the frame also take the quit message out of the thread's queue, so
 * that it does not reach a later test.
 */
#include "framework/CFrameWnd.h"

#include "framework/CSingleDocTemplate.h"
#include "tests/framework/TestFrame.h"

#include <gtest/gtest.h>

namespace {

class CFrameWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(mTemplate->openDocumentFile(nullptr), nullptr);
        mFrame = static_cast<TestFrame*>(mTemplate->frame());
        mView = mFrame->activeView();
    }

    // The view's rectangle in the frame's client coordinates, so that it can be compared directly
    // with clientRect() and barTop().
    RECT viewRect() const
    {
        RECT rect;
        GetWindowRect(mView->hwnd(), &rect);
        MapWindowPoints(nullptr, mFrame->hwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    RECT clientRect() const
    {
        RECT rect;
        GetClientRect(mFrame->hwnd(), &rect);
        return rect;
    }

    // The top edge of the status bar in the frame's client coordinates, which is where the view
    // has to end while the bar shows.
    int barTop() const
    {
        RECT rect;
        GetWindowRect(mFrame->statusBar.hwnd(), &rect);
        MapWindowPoints(nullptr, mFrame->hwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect.top;
    }

    CWinApp mApp;
    std::unique_ptr<CSingleDocTemplate> mTemplate =
        CSingleDocTemplate::make<TestDocument, TestFrame, TestView>(IDR_TESTER);
    TestFrame* mFrame = nullptr;
    CFormView* mView = nullptr;
};

TEST_F(CFrameWndTest, theViewFillsTheClientAreaAboveTheStatusBarWhileTheFrameIsHidden)
{
    // Layout must not depend on the frame being visible, because the frame is still hidden when
    // the view is first sized.
    ASSERT_FALSE(mFrame->isVisible());
    mFrame->recalcLayout();
    const RECT view = viewRect();
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.top, 0);
    EXPECT_EQ(view.right, clientRect().right);
    EXPECT_EQ(view.bottom, barTop());
    EXPECT_LT(view.bottom, clientRect().bottom);
}

TEST_F(CFrameWndTest, hidingTheStatusBarGivesItsRoomToTheViewAndShowingItRestoresItsPanes)
{
    // The same command toggles the bar both ways. Each toggle must lay out the frame again at
    // once, since the view's bottom edge is read without any further call.
    mFrame->sendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(mFrame->statusBar.isVisible());
    EXPECT_EQ(viewRect().bottom, clientRect().bottom);

    mFrame->sendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(mFrame->statusBar.isVisible());
    EXPECT_EQ(viewRect().bottom, barTop());
    EXPECT_EQ(mFrame->statusBar.sendMessage(SB_GETPARTS, 0, 0), 4);
    EXPECT_EQ(paneText(mFrame->statusBar, 0), "Ready");
}

TEST_F(CFrameWndTest, theStatusBarItemIsCheckedWhileTheBarShows)
{
    const HMENU view = GetSubMenu(GetMenu(mFrame->hwnd()), 0);
    for (bool shown : {true, false, true}) {
        // The command only toggles, so it is sent just when the bar is not yet in the wanted
        // state. The first round sends nothing and checks the initial state.
        if (mFrame->statusBar.isVisible() != shown)
            mFrame->sendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
        // Windows sends this message before a popup menu opens, and the frame brings the check
        // mark up to date in response. Reading the menu state without it could show an old mark.
        mFrame->sendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 0);
        EXPECT_EQ((GetMenuState(view, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED) != 0, shown);
    }
}

TEST_F(CFrameWndTest, theMessagePaneShowsTheItemsPromptAndReadyOnceTheMenuCloses)
{
    const HMENU menu = GetMenu(mFrame->hwnd());
    mFrame->sendMessage(WM_MENUSELECT, MAKEWPARAM(ID_VIEW_STATUS_BAR, MF_HILITE), reinterpret_cast<LPARAM>(menu));
    EXPECT_EQ(paneText(mFrame->statusBar, 0), "Toggle the bar");

    // With MF_POPUP the low word is a submenu's position and not a command, so there is no prompt
    // to show and the pane is emptied.
    mFrame->sendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_HILITE), reinterpret_cast<LPARAM>(menu));
    EXPECT_EQ(paneText(mFrame->statusBar, 0), "");

    // Flags of 0xFFFF with a null menu are how Windows reports that the menu has closed.
    mFrame->sendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(paneText(mFrame->statusBar, 0), "Ready");
}

TEST_F(CFrameWndTest, resizingToFitGivesTheViewExactlyTheFormsSizeFromAnyFrameSize)
{
    // The form's size in dialog units. MapDialogRect turns it into pixels for the view's font,
    // which makes the expected size independent of the font and the screen's resolution.
    RECT form = {0, 0, 120, 60};
    MapDialogRect(mView->hwnd(), &form);
    // One start is larger than the form needs and one is small, so fitting has to work both by
    // shrinking and by growing.
    for (const SIZE start : {SIZE{900, 700}, SIZE{120, 90}}) {
        SetWindowPos(mFrame->hwnd(), nullptr, 0, 0, start.cx, start.cy, SWP_NOMOVE | SWP_NOZORDER);
        mView->resizeParentToFit();
        RECT client;
        GetClientRect(mView->hwnd(), &client);
        EXPECT_EQ(client.right, form.right) << start.cx;
        EXPECT_EQ(client.bottom, form.bottom) << start.cy;
    }
}

TEST_F(CFrameWndTest, destroyingTheMainWindowEndsTheMessageLoop)
{
    // The exit command destroys the window at once, but the frame object outlives it: its handle
    // reads as null and the application no longer has a main window.
    mApp.onCommand(ID_APP_EXIT);
    EXPECT_EQ(mFrame->hwnd(), nullptr);
    EXPECT_EQ(mApp.mainWnd(), nullptr);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 0u);
}

TEST_F(CFrameWndTest, progressAndTheIdleTextShowInTheMessagePane)
{
    mFrame->showProgress("Converting oval: 1 of 2");
    EXPECT_EQ(paneText(mFrame->statusBar, 0), "Converting oval: 1 of 2");
    // Text outside the code page must also pass through the status bar unchanged.
    mFrame->showProgress("Converting 東京: 2 of 2");
    EXPECT_EQ(paneText(mFrame->statusBar, 0), "Converting 東京: 2 of 2");
    mFrame->showIdleMessage();
    EXPECT_EQ(paneText(mFrame->statusBar, 0), "Ready");
}

TEST_F(CFrameWndTest, theFocusComesBackToItsControlWhenTheFrameIsActivatedAgain)
{
    mFrame->showWindow(SW_SHOW);
    SetForegroundWindow(mFrame->hwnd());
    SetActiveWindow(mFrame->hwnd());
    const HWND list = mView->dialogItem(IDC_TEST_LIST);
    SetFocus(list);
    ASSERT_EQ(GetFocus(), list);

    // Another top-level window of the same thread takes the activation away, so the frame must
    // remember which control had the focus and give it back on its return.
    const HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr,
                                       nullptr, nullptr);
    SetActiveWindow(other);
    ASSERT_EQ(GetActiveWindow(), other);
    SetActiveWindow(mFrame->hwnd());
    EXPECT_EQ(GetFocus(), list);
    DestroyWindow(other);
}

TEST_F(CFrameWndTest, aCloseAskedForDuringWorkWaitsUntilTheWorkIsDone)
{
    // The handle is kept in a local because the frame's own hwnd() becomes null once the window is
    // destroyed.
    const HWND frame = mFrame->hwnd();
    // Work nests. With two begins, the close request is held after the first endWork() and carried
    // out only after the second.
    mFrame->beginWork();
    mFrame->beginWork();
    SendMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(frame));
    mFrame->endWork();
    MSG message;
    // Emptying the queue proves that the first endWork() has not posted a close that would take
    // effect later.
    while (PeekMessageA(&message, frame, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    EXPECT_TRUE(IsWindow(frame));

    mFrame->endWork();
    // The loop stops as soon as the window is gone, since its handle is then no longer valid for
    // reading messages.
    while (IsWindow(frame) && PeekMessageA(&message, frame, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    EXPECT_FALSE(IsWindow(frame));
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(CFrameWndTest, aMenuItemIsCheckedAndUncheckedByCommand)
{
    const HMENU menu = GetMenu(mFrame->hwnd());
    mFrame->checkMenuItem(ID_VIEW_STATUS_BAR, true);
    EXPECT_NE(GetMenuState(menu, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED, 0u);
    mFrame->checkMenuItem(ID_VIEW_STATUS_BAR, false);
    EXPECT_EQ(GetMenuState(menu, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(CFrameWndTest, aShortcutKeyOfTheAcceleratorTableBecomesItsCommandAndOtherKeysGoOn)
{
    const auto* view = static_cast<const TestView*>(mView);
    CWnd edit;
    edit.attach(mView->dialogItem(IDC_TEST_EDIT));
    MSG f5{edit.hwnd(), WM_KEYDOWN, VK_F5, 0, 0, {}};
    // F5 is in the accelerator table and becomes a command that reaches the view's counter. F6 is
    // not, so the counter stays at 1.
    EXPECT_TRUE(mTemplate->frame()->preTranslateMessage(f5));
    EXPECT_EQ(view->commands, 1);
    MSG f6{edit.hwnd(), WM_KEYDOWN, VK_F6, 0, 0, {}};
    mTemplate->frame()->preTranslateMessage(f6);
    EXPECT_EQ(view->commands, 1);
    // Keys of other windows are theirs.
    const HWND other = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The same F5 aimed at a window outside the frame must be refused, so that it still reaches
    // its own window.
    MSG elsewhere{other, WM_KEYDOWN, VK_F5, 0, 0, {}};
    EXPECT_FALSE(mTemplate->frame()->preTranslateMessage(elsewhere));
    EXPECT_EQ(view->commands, 1);
    DestroyWindow(other);
}

} // namespace
