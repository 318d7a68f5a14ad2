/*
 * Tests the list box wrapper on the form's real control, which is sorted and allows multiple
 * selection. Each test creates the application, opens a new document through the template and
 * attaches a CListBox to the control's handle. The items then go in through the wrapper and are
 * read back by index, so the expected indices follow the sort order and not the order of
 * insertion.
 */
#include "framework/CListBox.h"

#include "framework/CSingleDocTemplate.h"
#include "tests/framework/TestFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(CListBoxTest, aSortedMultipleSelectionListOverTheControl)
{
    CWinApp app;
    auto docTemplate = CSingleDocTemplate::make<TestDocument, TestFrame, TestView>(IDR_TESTER);
    ASSERT_NE(docTemplate->openDocumentFile(nullptr), nullptr);
    CListBox list;
    list.attach(docTemplate->frame()->activeView()->dialogItem(IDC_TEST_LIST));

    // addString returns the index after sorting. "Atlanta" goes in at 0 and moves "Charlotte" to
    // 1; "Bristol" then lands between them at 1, leaving "Charlotte" at 2.
    EXPECT_EQ(list.addString("Charlotte"), 0);
    EXPECT_EQ(list.addString("Atlanta"), 0);
    EXPECT_EQ(list.addString("Bristol"), 1);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.text(2), "Charlotte");
    // An index past the end gives an empty text.
    EXPECT_EQ(list.text(3), "");

    EXPECT_EQ(list.selCount(), 0);
    EXPECT_TRUE(list.selItems(1).empty());
    list.setSel(2, true);
    list.setSel(0, true);
    EXPECT_EQ(list.selCount(), 2);
    // The argument limits how many indices come back: two items are selected, but a limit of 1
    // returns just the first. A larger limit does not pad the result.
    EXPECT_EQ(list.selItems(1), std::vector<int>{0});
    EXPECT_EQ(list.selItems(5), (std::vector<int>{0, 2}));

    // Deleting item 0 drops its selection and moves the rest up, so the selected "Charlotte" goes
    // from index 2 to 1 and stays selected.
    list.deleteString(0);
    EXPECT_EQ(list.text(0), "Bristol");
    EXPECT_EQ(list.selItems(5), std::vector<int>{1});

    list.resetContent();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.selCount(), 0);
}

TEST(CListBoxTest, namesOfAnyScriptGoInAndComeOutWhole)
{
    // The test's pinned locale has the Western European code page, which
    // holds none of these characters but "ö".
    CWinApp app;
    auto docTemplate = CSingleDocTemplate::make<TestDocument, TestFrame, TestView>(IDR_TESTER);
    ASSERT_NE(docTemplate->openDocumentFile(nullptr), nullptr);
    CListBox list;
    list.attach(docTemplate->frame()->activeView()->dialogItem(IDC_TEST_LIST));
    for (const char* name : {"東京", "Mönch", "Ελλάδα"})
        list.addString(name);
    ASSERT_EQ(list.count(), 3);
    // The control sorts the Latin name first, then the Greek and the Japanese one, whatever the
    // order of insertion.
    EXPECT_EQ(list.text(0), "Mönch");
    EXPECT_EQ(list.text(1), "Ελλάδα");
    EXPECT_EQ(list.text(2), "東京");

    const CWnd edit(docTemplate->frame()->activeView()->dialogItem(IDC_TEST_EDIT));
    edit.setWindowText("C:\\Spiele\\Ελλάδα 東京");
    EXPECT_EQ(edit.windowText(), "C:\\Spiele\\Ελλάδα 東京");
}

TEST(CListBoxTest, selectAllAndAFillWithoutRedrawing)
{
    CWinApp app;
    auto docTemplate = CSingleDocTemplate::make<TestDocument, TestFrame, TestView>(IDR_TESTER);
    ASSERT_NE(docTemplate->openDocumentFile(nullptr), nullptr);
    // Shown: a hidden window has nothing to repaint.
    docTemplate->frame()->showWindow(SW_SHOW);
    UpdateWindow(docTemplate->frame()->hwnd());
    CListBox list;
    list.attach(docTemplate->frame()->activeView()->dialogItem(IDC_TEST_LIST));
    EXPECT_TRUE(list.isMultipleSelection());

    list.selectAll();
    EXPECT_EQ(list.selCount(), 0);
    // Pending painting is finished first, and the assertion confirms it. Otherwise an old update
    // region could pass for the repaint expected at the end.
    RedrawWindow(docTemplate->frame()->hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT update{};
    ASSERT_FALSE(GetUpdateRect(list.hwnd(), &update, FALSE));
    list.setRedraw(false);
    list.initStorage(3, 24);
    for (const char* name : {"dover", "Bristol", "atlanta"})
        list.addString(name);
    // Sorting works while redrawing is off, and it ignores case: by character codes "Bristol"
    // would come before "atlanta".
    list.setRedraw(true);
    EXPECT_EQ(list.text(0), "atlanta");
    EXPECT_EQ(list.count(), 3);
    list.selectAll();
    EXPECT_EQ(list.selItems(5), (std::vector<int>{0, 1, 2}));
    // Repainted once redrawing is back.
    EXPECT_TRUE(GetUpdateRect(list.hwnd(), &update, FALSE));
}

} // namespace
