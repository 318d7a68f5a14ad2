#pragma once

#include "framework/CWnd.h"

/// A push button of a dialog; its clicks reach the dialog as BN_CLICKED.
class CButton : public CWnd {
public:
    void click() const { sendMessage(BM_CLICK); }
};
