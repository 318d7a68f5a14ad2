/*
 * Compares the text widths computed by CTextWidths with those Windows measures for the same font.
 * The font is the one set on the form's edit box, so a new document is opened first to create that
 * control.
 */
#include "framework/CTextWidths.h"

#include "framework/CSingleDocTemplate.h"
#include "tests/framework/TestFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// The width the system gives the whole text at once in the window's font.
int systemWidth(const CWnd& window, const std::wstring& text)
{
    const HDC dc = GetDC(window.hwnd());
    // The device context starts with a default font, so the window's own must be selected before
    // measuring. The old one is put back before the context is released.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(window.sendMessage(WM_GETFONT)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(window.hwnd(), dc);
    return extent.cx;
}

TEST(CTextWidthsTest, aTextIsAsWideAsTheSystemDrawsItInTheWindowsFont)
{
    CWinApp app;
    auto docTemplate = CSingleDocTemplate::make<TestDocument, TestFrame, TestView>(IDR_TESTER);
    ASSERT_NE(docTemplate->openDocumentFile(nullptr), nullptr);
    CWnd edit;
    edit.attach(docTemplate->frame()->activeView()->dialogItem(IDC_TEST_EDIT));
    const CTextWidths widths(edit);
    // Each text is given twice, as bytes for the class and as wide characters for the system call.
    // Narrow, wide and mixed letters would reveal a width taken from an average.
    const struct {
        const char* text;
        const wchar_t* wide;
    } cases[] = {
        {"Bristol", L"Bristol"},
        {"WWWWW", L"WWWWW"},
        {"iiiii", L"iiiii"},
        {"Charlotte Motor Speedway ~ Night Race (v2.1)", L"Charlotte Motor Speedway ~ Night Race (v2.1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(widths.width(c.text), systemWidth(edit, c.wide)) << c.text;
    EXPECT_GT(widths.width("WWWWW"), widths.width("iiiii"));
    // Beyond printable ASCII (a tab, a byte of the code page) the system measures.
    EXPECT_GT(widths.width("a\tb"), 0);
    EXPECT_GT(widths.width("Ol\xe9"), widths.width("Ol"));
    EXPECT_EQ(widths.width(""), 0);
}

} // namespace
