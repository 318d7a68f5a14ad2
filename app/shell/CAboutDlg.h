#pragma once

#include "framework/CDialog.h"

/// The About box: the icon, the program's name and version, and OK.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
