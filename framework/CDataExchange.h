#pragma once

#include <windows.h>

#include <string>

/// One transfer between a dialog's controls and the values of its object:
/// from the values into the controls, or back when saving.
class CDataExchange {
public:
    CDataExchange(HWND dialog, bool saveAndValidate) : mDialog(dialog), mSaveAndValidate(saveAndValidate) {}

    bool saveAndValidate() const { return mSaveAndValidate; }
    /// Exchanges the text of control id with value.
    void text(int id, std::string& value) const;

private:
    HWND mDialog;
    bool mSaveAndValidate;
};
