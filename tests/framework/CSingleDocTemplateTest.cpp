/*
 * Tests how the document template splits its resource string and how it creates the document,
 * frame and view together. A null path makes an untitled document, while a real path names the
 * document after its file. In both cases the frame's caption is built from the document's title
 * and the template's window title.
 */
#include "framework/CSingleDocTemplate.h"

#include "tests/framework/TestFrame.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class CSingleDocTemplateTest : public ::testing::Test {
protected:
    // Members are built in the order of declaration and destroyed in reverse, so the application
    // exists before the template and outlives it.
    CWinApp mApp;
    std::unique_ptr<CSingleDocTemplate> mTemplate =
        CSingleDocTemplate::make<TestDocument, TestFrame, TestView>(IDR_TESTER);
};

TEST_F(CSingleDocTemplateTest, docStringsAreThePartsBetweenLineBreaks)
{
    using Part = CSingleDocTemplate::DocString;
    // A part left empty in the resource string must come back as empty text without shifting the
    // parts after it, which is why the empty ones are listed too.
    const struct {
        Part part;
        const char* text;
    } cases[] = {
        {Part::windowTitle, "Tester"},       {Part::docName, ""},
        {Part::fileNewName, "Test"},         {Part::filterName, ""},
        {Part::filterExt, ""},               {Part::regFileTypeId, "Tester.Document"},
        {Part::regFileTypeName, "Test Document"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mTemplate->docString(c.part), c.text) << static_cast<int>(c.part);
}

TEST_F(CSingleDocTemplateTest, aNewDocumentIsUntitledAndItsFrameWaitsHiddenAfterTheInitialUpdate)
{
    CDocument* document = mTemplate->openDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->title(), "Untitled");
    CFrameWnd* frame = mTemplate->frame();
    ASSERT_NE(frame, nullptr);
    // The new frame registers itself with the application as the main window, though it is still
    // hidden.
    EXPECT_EQ(mApp.mainWnd(), frame);
    EXPECT_EQ(frame->windowText(), "Untitled - Tester");
    EXPECT_FALSE(frame->isVisible());

    auto* view = static_cast<TestView*>(frame->activeView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->document(), document);
    // The initial update filled the edit box; the change it caused is the
    // framework's own and never reached the view.
    EXPECT_EQ(CWnd(view->dialogItem(IDC_TEST_EDIT)).windowText(), "from the value");
    EXPECT_EQ(view->changes, 0);
}

TEST_F(CSingleDocTemplateTest, anOpenedDocumentIsNamedAfterItsFile)
{
    char directory[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, directory);
    const std::string path = std::string(directory) + "corvane-frame-test.cor";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the template opens it.
    std::ofstream(path) << "anything";

    CDocument* document = mTemplate->openDocumentFile(path.c_str());
    ASSERT_NE(document, nullptr);
    // Only the last component of the path becomes the title; the directory is left out.
    EXPECT_EQ(document->title(), "corvane-frame-test.cor");
    EXPECT_EQ(mTemplate->frame()->windowText(), "corvane-frame-test.cor - Tester");
    DeleteFileA(path.c_str());
}

} // namespace
