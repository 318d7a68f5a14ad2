#pragma once

#include "framework/CDialogWindow.h"

/// A modal dialog over the main window, made from a dialog template.
class CDialog : public CDialogWindow {
public:
    explicit CDialog(UINT templateId) : CDialogWindow(templateId) {}

    /// Runs the dialog until it ends; returns the code it ended with, or -1
    /// when it could not be made.
    INT_PTR doModal();
    void endDialog(INT_PTR result) const;

    bool onCommand(int id, int notification, HWND control) override;

protected:
    virtual void onOK() { endDialog(IDOK); }
    virtual void onCancel() { endDialog(IDCANCEL); }
};
