#pragma once

#include "framework/CWnd.h"

/// A window made from a dialog template: the form view and the modal dialog.
/// Its procedure binds the object on WM_INITDIALOG and returns what windowProc
/// returns, FALSE meaning "not handled" as dialog procedures do.
class CDialogWindow : public CWnd {
public:
    static INT_PTR CALLBACK dialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    /// A menu command or a control's notification; true when handled.
    virtual bool onCommand(int id, int notification, HWND control);

protected:
    explicit CDialogWindow(UINT templateId) : mTemplateId(templateId) {}

    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    /// Called once the controls exist; TRUE lets the system set the focus.
    virtual BOOL onInitDialog() { return TRUE; }

    UINT mTemplateId;
};
