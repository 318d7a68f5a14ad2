#pragma once

#include "framework/CDataExchange.h"
#include "framework/CDialogWindow.h"

#include <map>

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
    /// Sizes the frame so the view shows the form at its template size.
    void resizeParentToFit() const;
    /// The form's size at its template size, in pixels.
    SIZE formSize() const { return mFormSize; }
    /// How far the form is scrolled, in pixels from its top left corner.
    POINT scrollPosition() const { return mScroll; }

    CFrameWnd* parentFrame() const { return mFrame; }
    CDocument* document() const { return mDocument; }
    /// Keys for the form's controls before they reach them: the view's own
    /// keys (onControlKey), then tab, arrows and mnemonics between the
    /// controls, the form scrolling to the control they reach. A Space for an empty list box of multiple selection goes
    /// nowhere: Wine's list box fails on it, and it does nothing on Windows.
    /// A double-click the view takes as one click (onControlDoubleClick)
    /// goes nowhere either.
    bool preTranslateMessage(MSG& message);

protected:
    virtual void doDataExchange(CDataExchange&) {}
    /// A key pressed in one of the form's controls, before the control sees
    /// it; true when the view has handled it.
    virtual bool onControlKey(HWND, UINT, bool) { return false; }
    /// Whether the second press of a double-click on the control is
    /// dropped, so that the double-click is one click: a button clicks
    /// twice otherwise.
    virtual bool onControlDoubleClick(HWND) { return false; }
    /// The view has changed size: extra is how much wider and higher than
    /// the form it is (0 on a side where it is not, as that side scrolls).
    /// A view that lets its controls use the room places them here.
    virtual void layoutForm(SIZE) {}
    /// Where the control is in the form at its template size, in pixels.
    RECT designedRect(HWND control) const;
    /// Puts the control at its designed place moved by dx, dy and grown by
    /// dw, dh pixels, where the form's scrolling shows that place.
    void placeControl(HWND control, int dx, int dy, int dw, int dh) const;
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL onInitDialog() override;

private:
    /// Shows a scroll bar on each side the view is smaller than the form, and
    /// keeps the form's top left corner in view when it grows.
    void updateScrollBars();
    /// Scrolls the form's controls to the position, kept in range.
    void scrollTo(POINT position);
    /// Scrolls as little as brings the control into view, as far as it fits.
    void scrollIntoView(HWND control);
    void onScroll(int bar, int request);
    /// Tells layoutForm how much larger than the form the view now is.
    void updateLayout();

    CFrameWnd* mFrame = nullptr;
    CDocument* mDocument = nullptr;
    SIZE mFormSize{};
    bool mExchanging = false;
    POINT mScroll{};
    bool mUpdatingScrollBars = false;
    std::map<HWND, RECT> mDesigned;
};
