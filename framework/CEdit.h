#pragma once

#include "framework/CWnd.h"

/// An edit box of a dialog; each change of its text reaches the dialog as
/// EN_CHANGE. Its text is the window text.
class CEdit : public CWnd {
public:
    void setLimitText(int limit) const { sendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit)); }
};
