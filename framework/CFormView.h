#pragma once

#include "framework/CDataExchange.h"
#include "framework/CDialogWindow.h"

class CDocument;
class CFrameWnd;

/// The view of a frame made from a child dialog template: its controls are
/// the user interface. Values of the derived class are exchanged with the
/// controls in doDataExchange.
class CFormView : public CDialogWindow {
public:
    explicit CFormView(UINT templateId) : CDialogWindow(templateId) {}

    /// Creates the form as the frame's child window with the given identifier.
    bool create(CFrameWnd& frame, UINT id, CDocument* document);
    /// Called once, before the frame is first shown; copies the values into
    /// the controls.
    virtual void onInitialUpdate();
    /// Copies the controls into the values (save) or the values into the
    /// controls. Notifications the controls send meanwhile are ignored.
    void updateData(bool saveAndValidate);
    /// Sizes the frame so the view shows the form at its template size. The
    /// view does not scroll, so a frame too small for the form grows as well.
    void resizeParentToFit() const;

    CFrameWnd* parentFrame() const { return mFrame; }
    CDocument* document() const { return mDocument; }
    /// Tab, arrows and mnemonics between the form's controls.
    bool preTranslateMessage(MSG& message) const;

protected:
    virtual void doDataExchange(CDataExchange&) {}
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL onInitDialog() override;

private:
    CFrameWnd* mFrame = nullptr;
    CDocument* mDocument = nullptr;
    SIZE mFormSize{};
    bool mExchanging = false;
};
