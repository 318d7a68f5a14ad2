#include "framework/CFormView.h"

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
    mView->text = "typed by the program";
    mView->updateData(false);
    EXPECT_EQ(mEdit.windowText(), "typed by the program");
    EXPECT_EQ(mView->changes, 0);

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
    const LONG style = GetWindowLongA(mView->hwnd(), GWL_STYLE);
    EXPECT_NE(style & WS_CHILD, 0);
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(mView->parentFrame(), mTemplate->frame());
}

} // namespace
