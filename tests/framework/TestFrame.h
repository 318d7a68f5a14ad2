#pragma once

#include "framework/CDocument.h"
#include "framework/CFormView.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CWinApp.h"
#include "framework/FrameworkResource.h"
#include "platform/windows/WideText.h"
#include "tests/framework/FrameworkTestResource.h"

#include <commctrl.h>

#include <string>

/// A form of one edit box, bound to text, that counts the edit box's change
/// notifications it receives.
class TestView : public CFormView {
public:
    TestView() : CFormView(IDD_TEST_FORM) {}

    std::string text = "from the value";
    int changes = 0;
    /// The menu or shortcut commands of ID_TEST_COMMAND received.
    int commands = 0;
    /// What layoutForm was last told; the edit box takes the extra width.
    SIZE lastExtra{-1, -1};

    bool onCommand(int id, int notification, HWND control) override
    {
        if (id == IDC_TEST_EDIT && notification == EN_CHANGE && control != nullptr) {
            ++changes;
            return true;
        }
        if (id == ID_TEST_COMMAND && control == nullptr) {
            ++commands;
            return true;
        }
        return CFormView::onCommand(id, notification, control);
    }

    using CFormView::designedRect;

protected:
    void doDataExchange(CDataExchange& exchange) override { exchange.text(IDC_TEST_EDIT, text); }
    void layoutForm(SIZE extra) override
    {
        lastExtra = extra;
        placeControl(dialogItem(IDC_TEST_EDIT), 0, 0, extra.cx, 0);
    }
};

/// A frame with the status bar of the program: a message pane and the three
/// lock-key indicators.
class TestFrame : public CFrameWnd {
public:
    CStatusBar statusBar;

protected:
    int onCreate(CREATESTRUCTW& create) override
    {
        if (CFrameWnd::onCreate(create) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
        if (!statusBar.create(*this, AFX_IDW_STATUS_BAR) || !statusBar.setIndicators(indicators, 4))
            return -1;
        return 0;
    }
};

class TestDocument : public CDocument {};

/// The text of a status bar pane.
inline std::string paneText(const CStatusBar& bar, int index)
{
    wchar_t text[256] = {};
    bar.sendMessage(SB_GETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return narrowText(text);
}
