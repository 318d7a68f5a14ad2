#pragma once

#include "framework/CCreateContext.h"
#include "framework/CWnd.h"

#include <memory>
#include <string>

class CFormView;
class CStatusBar;

/// The main window: caption, menu, icon and keyboard shortcuts (an
/// accelerator table, if there is one) from the document template's
/// resource, the view filling the client area above an optional status bar.
/// It routes menu commands to the view, then to itself, then to the
/// application, and shows menu prompts in the status bar.
class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    /// Creates the window, hidden; its WM_CREATE makes the view from context.
    bool loadFrame(UINT resourceId, const CCreateContext& context);
    /// The view's initial update and the caption "<document> - <title>".
    void initialUpdateFrame();
    /// Places the status bar at the bottom and the view over the rest.
    void recalcLayout();
    void updateFrameTitle();

    CFormView* activeView() const { return mView.get(); }
    CDocument* document() const { return mDocument; }
    /// The status bar among the frame's children, if there is one.
    CStatusBar* messageBar() const;
    /// Text of the status bar's message pane.
    void setMessageText(const std::string& text) const;
    /// The message pane's idle text (string AFX_IDS_IDLEMESSAGE).
    void showIdleMessage() const;
    /// Shows the text in the message pane in the middle of a long piece of
    /// work: repaints the window and its children now, and answers what other
    /// programs ask of its windows meanwhile (so the system does not take it
    /// for hung), leaving the user's input queued.
    void showProgress(const std::string& text) const;
    /// A long piece of work runs inside a message handler until endWork: a
    /// close asked for meanwhile (by another program, answered while progress
    /// shows) waits until the work is done, so no window goes from under it.
    void beginWork() { ++mWorkDepth; }
    void endWork();
    /// Shows a check mark beside the menu item of that command, or none.
    void checkMenuItem(UINT id, bool checked) const;

    /// The frame's keyboard shortcuts, then keyboard navigation of the view's
    /// controls.
    bool preTranslateMessage(MSG& message);
    /// Brings the status bar's indicators up to date.
    void onIdle();

protected:
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    /// The framework's creation steps (the view); -1 fails the creation.
    virtual int onCreate(CREATESTRUCTW& create);
    /// Commands of the menu or of children; true when handled.
    virtual bool onCommand(int id, int notification, HWND control);

private:
    void onMenuSelect(UINT item, UINT flags, HMENU menu);
    void onInitMenuPopup(HMENU popup);
    void toggleStatusBar();
    /// Remembers which of the frame's windows has the focus as the frame loses
    /// its activation (to a message box, a dialog or another program).
    void saveFocus();
    /// Gives the focus back to the window that had it, else to the view.
    void restoreFocus() const;

    std::string mTitle;
    CCreateContext mContext;
    CDocument* mDocument = nullptr;
    std::unique_ptr<CFormView> mView;
    HWND mFocus = nullptr;
    HACCEL mAccelerators = nullptr;
    int mWorkDepth = 0;
    bool mCloseWaiting = false;
};
