/*
 * Tests that the application handles messages already waiting in the queue without swallowing a
 * request to quit. The fixture opens a new document so that there is a view to receive them.
 */
#include "framework/CWinApp.h"

#include "framework/CSingleDocTemplate.h"
#include "tests/framework/TestFrame.h"

#include <gtest/gtest.h>

namespace {

class CWinAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(mTemplate->openDocumentFile(nullptr), nullptr);
        mView = mTemplate->frame()->activeView();
    }

    CWinApp mApp;
    std::unique_ptr<CSingleDocTemplate> mTemplate =
        CSingleDocTemplate::make<TestDocument, TestFrame, TestView>(IDR_TESTER);
    CFormView* mView = nullptr;
};

TEST_F(CWinAppTest, waitingMessagesAreHandledAndAQuitIsLeftForTheMessageLoop)
{
    const auto changes = [&] { return static_cast<TestView*>(mView)->changes; };
    // The count is compared with its value before the post, so changes made during set-up do not
    // matter.
    const int before = changes();
    PostMessageA(mView->hwnd(), WM_COMMAND, MAKEWPARAM(IDC_TEST_EDIT, EN_CHANGE),
                 reinterpret_cast<LPARAM>(mView->dialogItem(IDC_TEST_EDIT)));
    PostQuitMessage(3);
    mApp.pumpWaitingMessages();
    EXPECT_EQ(changes(), before + 1);
    MSG message;
    // The quit message must still be there with its exit code of 3, because the main message loop
    // ends on it. Taking it out here also keeps it from later tests on this thread.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
}

} // namespace
