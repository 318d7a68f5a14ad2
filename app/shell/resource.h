// Identifiers of Corvane's resources and controls. Plain macros, because the
// resource compiler reads this file too.
#pragma once

#define IDD_ABOUTBOX 100
#define IDD_CORVANE_FORM 101
#define IDR_MAINFRAME 128

// The form's controls: the upper half is NASCAR Racing 3's, the lower half
// NASCAR Legends'.
#define IDC_NASCAR3_UNCONVERTED 1001
#define IDC_LEGENDS_UNCONVERTED 1002
#define IDC_NASCAR3_OK 1003
#define IDC_LEGENDS_OK 1004
#define IDC_NASCAR3_CONVERT 1005
#define IDC_LEGENDS_CONVERT 1006
#define IDC_LEGENDS_DIRECTORY 1007
#define IDC_NASCAR3_DIRECTORY 1008

#define IDP_NO_TRACKS_SELECTED 61206

// File menu: converting with the originals kept, and putting them back.
#define ID_FILE_KEEP_ORIGINALS 32800
#define ID_FILE_RESTORE_ORIGINALS 32801

#define IDP_NO_TRACKS_SELECTED_FOR_RESTORE 32820
// The Convert button's text while its press runs.
#define IDS_STOP 32821

// Commands of the View menu, and the status bar's pane of unreadable tracks.
#define ID_VIEW_UNREADABLE_TRACKS 32900
#define ID_VIEW_REFRESH 32901
#define ID_INDICATOR_UNREADABLE 32902

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
