/*
 * Binds the About box to its dialog template, which the caller then runs modally.
 */
#include "app/shell/CAboutDlg.h"

#include "app/shell/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
