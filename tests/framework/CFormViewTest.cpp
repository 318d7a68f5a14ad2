/*
 * Tests a dialog-based view inside its frame: data exchange with the controls, child window style,
 * key handling, scrolling and layout. Both fixtures open a new document through the template and
 * work on the real windows it creates. The scrolling fixture also fits the frame to the form and
 * records that frame size, so that later resizes are differences from a perfect fit. From there, a
 * test resizes the frame, sends scroll or key messages to the view, and compares the controls'
 * positions with their designed ones.
 */
#include "framework/CFormView.h"

#include "framework/CListBox.h"
#include "framework/CSingleDocTemplate.h"
#include "tests/framework/TestFrame.h"

#include <gtest/gtest.h>

namespace {

class CFormViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(mTemplate->openDocumentFile(nullptr), nullptr);
        mView = static_cast<TestView*>(mTemplate->frame()->activeView());
        mEdit.attach(mView->dialogItem(IDC_TEST_EDIT));
    }

    CWinApp mApp;
    std::unique_ptr<CSingleDocTemplate> mTemplate =
        CSingleDocTemplate::make<TestDocument, TestFrame, TestView>(IDR_TESTER);
    TestView* mView = nullptr;
    CWnd mEdit;
};

TEST_F(CFormViewTest, onlyChangesMadeOutsideTheExchangeReachTheView)
{
    // updateData(false) writes the value into the edit box, which makes the control report a
    // change. The view must not count that one as the user's, so changes stays at 0.
    mView->text = "typed by the program";
    mView->updateData(false);
    EXPECT_EQ(mEdit.windowText(), "typed by the program");
    EXPECT_EQ(mView->changes, 0);

    // Setting the text from outside the exchange does count as a change, but the value keeps its
    // old text until updateData(true) reads the control.
    mEdit.setWindowText("typed by the user");
    EXPECT_EQ(mView->changes, 1);
    EXPECT_EQ(mView->text, "typed by the program");

    mView->updateData(true);
    EXPECT_EQ(mView->text, "typed by the user");
    EXPECT_EQ(mView->changes, 1);
}

TEST_F(CFormViewTest, theFormIsTheFramesChildPaneWithoutCaption)
{
    EXPECT_EQ(GetParent(mView->hwnd()), mTemplate->frame()->hwnd());
    EXPECT_EQ(GetDlgCtrlID(mView->hwnd()), AFX_IDW_PANE_FIRST);
    // The view comes from a dialog template, yet it must end up as a captionless child so that the
    // frame can lay it out as its first pane.
    const LONG style = GetWindowLongA(mView->hwnd(), GWL_STYLE);
    EXPECT_NE(style & WS_CHILD, 0);
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(mView->parentFrame(), mTemplate->frame());
}

TEST_F(CFormViewTest, aSpaceForAnEmptyMultipleSelectionListGoesNowhere)
{
    CListBox list;
    list.attach(mView->dialogItem(IDC_TEST_LIST));
    // The messages are built by hand and passed straight to preTranslateMessage. A true result
    // means the message is used up and must not be dispatched again.
    MSG space{list.hwnd(), WM_KEYDOWN, VK_SPACE, 0, 0, {}};
    // Wine's list box would fail on this one; it must not reach the list.
    EXPECT_TRUE(mView->preTranslateMessage(space));
    MSG character{list.hwnd(), WM_CHAR, ' ', 0, 0, {}};
    EXPECT_TRUE(mView->preTranslateMessage(character));

    // With an item the key goes to the list, which selects it.
    list.addString("oval");
    // The focus is on the list before the key is sent this time. The result is true here as well,
    // so the selection count is what shows that the key arrived.
    SetFocus(list.hwnd());
    EXPECT_TRUE(mView->preTranslateMessage(space));
    EXPECT_EQ(list.selCount(), 1);
}

/// The view's size from the frame's: the frame is made that much smaller or
/// larger than it fits the form.
class CFormViewScrollTest : public CFormViewTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first, since it creates the frame and view used below.
        CFormViewTest::SetUp();
        // Shown, as the program's window is when a person resizes it.
        mTemplate->frame()->showWindow(SW_SHOW);
        // The window rectangle is taken after fitting, so an offset of 0, 0 in resizeFrameBy means
        // that the view's client area equals the form.
        mView->resizeParentToFit();
        GetWindowRect(mTemplate->frame()->hwnd(), &mFitting);
    }

    void resizeFrameBy(int dx, int dy) const
    {
        // The offsets count from the fitted size and not from the current one, so successive calls
        // do not add up: (-20, 0) followed by (100, -20) gives a frame 100 wider than the fit, not
        // 80.
        SetWindowPos(mTemplate->frame()->hwnd(), nullptr, 0, 0, mFitting.right - mFitting.left + dx,
                     mFitting.bottom - mFitting.top + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    LONG scrollBars() const { return GetWindowLongA(mView->hwnd(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); }

    // Gives the edit box's top left corner in the view's client coordinates. Scrolling moves the
    // control itself, so the result falls by the scroll position and turns negative once the
    // control is above or left of the visible area.
    POINT editPlace() const
    {
        RECT rect;
        GetWindowRect(mEdit.hwnd(), &rect);
        POINT corner{rect.left, rect.top};
        ScreenToClient(mView->hwnd(), &corner);
        return corner;
    }

    RECT mFitting{};
};

TEST_F(CFormViewScrollTest, aFrameThatFitsTheFormShowsNoScrollBars)
{
    EXPECT_EQ(scrollBars(), 0);
    RECT client;
    GetClientRect(mView->hwnd(), &client);
    EXPECT_EQ(client.right, mView->formSize().cx);
    EXPECT_EQ(client.bottom, mView->formSize().cy);
}

TEST_F(CFormViewScrollTest, eachSideSmallerThanTheFormGetsAScrollBar)
{
    // A bar on one side takes room from the other. With (100, -20) the extra width absorbs the
    // vertical bar, so no horizontal one appears; with (0, -20) there is no spare width and both
    // show. The cases run on the same frame, so bars must also vanish again when the size allows
    // it.
    const struct {
        int dx;
        int dy;
        LONG bars;
    } cases[] = {
        {0, -20, WS_VSCROLL | WS_HSCROLL}, // the vertical bar narrows the view below the form's width
        {-20, 0, WS_HSCROLL | WS_VSCROLL},
        {-20, -20, WS_HSCROLL | WS_VSCROLL},
        {100, -20, WS_VSCROLL},
        {-20, 100, WS_HSCROLL},
        {100, 100, 0},
    };
    for (const auto& c : cases) {
        resizeFrameBy(c.dx, c.dy);
        EXPECT_EQ(scrollBars(), c.bars) << c.dx << ", " << c.dy;
    }
}

TEST_F(CFormViewScrollTest, scrollingMovesTheControlsAndGrowingPutsThemBack)
{
    const POINT designed = editPlace();
    resizeFrameBy(-40, -30);
    // One line is 16 pixels. The view is at least 30 pixels too low for the form, so the step is
    // not cut short at the end of the range.
    SendMessageA(mView->hwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(mView->scrollPosition().y, 16);
    EXPECT_EQ(editPlace().y, designed.y - 16);
    SendMessageA(mView->hwnd(), WM_VSCROLL, SB_BOTTOM, 0);
    SendMessageA(mView->hwnd(), WM_HSCROLL, SB_PAGEDOWN, 0);
    RECT client;
    GetClientRect(mView->hwnd(), &client);
    // No further than the form's far corner.
    EXPECT_EQ(mView->scrollPosition().y, mView->formSize().cy - client.bottom);
    EXPECT_GT(mView->scrollPosition().x, 0);
    EXPECT_LE(mView->scrollPosition().x, mView->formSize().cx - client.right);
    EXPECT_EQ(editPlace().x, designed.x - mView->scrollPosition().x);
    EXPECT_EQ(editPlace().y, designed.y - mView->scrollPosition().y);

    // Once the form fits again there are no bars left to scroll back with, so the view must return
    // to position 0, 0 by itself and move the controls back.
    resizeFrameBy(200, 200);
    EXPECT_EQ(scrollBars(), 0);
    EXPECT_EQ(mView->scrollPosition().x, 0);
    EXPECT_EQ(mView->scrollPosition().y, 0);
    EXPECT_EQ(editPlace().x, designed.x);
    EXPECT_EQ(editPlace().y, designed.y);
}

TEST_F(CFormViewScrollTest, theTabKeyScrollsTheControlItReachesIntoView)
{
    const POINT designed = editPlace();
    resizeFrameBy(-40, -30);
    const HWND list = mView->dialogItem(IDC_TEST_LIST);
    // Scrolling to the bottom pushes the edit box above the visible area, which the assertion
    // confirms; without that, the Tab key would have nothing to bring into view.
    SendMessageA(mView->hwnd(), WM_VSCROLL, SB_BOTTOM, 0);
    ASSERT_LT(editPlace().y, 0);
    SetFocus(list);
    // Tab moves the focus from the list to the edit box. The view then scrolls up just far enough
    // to put the box's top at 0, so the scroll position equals the designed top.
    MSG tab{list, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(mView->preTranslateMessage(tab));
    ASSERT_EQ(GetFocus(), mEdit.hwnd());
    EXPECT_EQ(editPlace().y, 0);
    EXPECT_EQ(mView->scrollPosition().y, designed.y);
}

TEST_F(CFormViewScrollTest, aViewLargerThanTheFormIsToldHowMuchAndPlacesItsControlsFromTheirDesign)
{
    const RECT designed = mView->designedRect(mEdit.hwnd());
    const auto editRect = [&] {
        RECT rect;
        GetWindowRect(mEdit.hwnd(), &rect);
        // A null source window means screen coordinates, and the count of 2 converts both corners
        // of the rectangle.
        MapWindowPoints(nullptr, mView->hwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    EXPECT_EQ(mView->lastExtra.cx, 0);
    EXPECT_EQ(mView->lastExtra.cy, 0);
    RECT now = editRect();
    EXPECT_TRUE(EqualRect(&designed, &now));

    // The whole surplus is reported as the extra size. The edit box keeps its left edge and its
    // right edge moves by the full 100.
    resizeFrameBy(100, 60);
    EXPECT_EQ(mView->lastExtra.cx, 100);
    EXPECT_EQ(mView->lastExtra.cy, 60);
    EXPECT_EQ(editRect().left, designed.left);
    EXPECT_EQ(editRect().right, designed.right + 100);

    // Lower than the form: that side scrolls, and its bar takes width.
    resizeFrameBy(100, -20);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    // The vertical bar's width comes off the surplus of 100. The height is short by 20, and that
    // is reported as 0, not as a negative extra.
    EXPECT_EQ(mView->lastExtra.cx, 100 - bar);
    EXPECT_EQ(mView->lastExtra.cy, 0);
    SendMessageA(mView->hwnd(), WM_VSCROLL, SB_BOTTOM, 0);
    ASSERT_GT(mView->scrollPosition().y, 0);
    // One more pixel of width makes the view lay out its controls while it is scrolled. Their
    // places must come from the design less the scroll position; starting from the current places
    // would add the offset a second time.
    resizeFrameBy(101, -20);
    EXPECT_EQ(editRect().top, designed.top - mView->scrollPosition().y);
    EXPECT_EQ(editRect().right, designed.right + 101 - bar);

    // Back at the fitted size the box must match its design exactly, so no error may build up over
    // the earlier resizes.
    resizeFrameBy(0, 0);
    EXPECT_EQ(mView->lastExtra.cx, 0);
    EXPECT_EQ(mView->lastExtra.cy, 0);
    now = editRect();
    EXPECT_TRUE(EqualRect(&designed, &now));
}

} // namespace
