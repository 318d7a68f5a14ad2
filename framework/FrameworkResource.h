// Identifiers the framework itself knows: its commands, its window parts and
// its standard strings. Plain macros, because the resource compiler reads this
// file too.
#pragma once

// Commands handled by the frame or the application.
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_VIEW_STATUS_BAR 0xE801

// Child windows of a frame.
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_PANE_FIRST 0xE900

// Status bar panes: a separator is the message pane, the others are indicators
// whose texts are the strings of the same number.
#define ID_SEPARATOR 0
#define ID_INDICATOR_CAPS 0xE041
#define ID_INDICATOR_NUM 0xE042
#define ID_INDICATOR_SCRL 0xE043

// Strings the application supplies.
#define AFX_IDS_APP_TITLE 0xE000
#define AFX_IDS_IDLEMESSAGE 0xE001

// Strings the framework supplies (FrameworkResources.rc).
#define AFX_IDS_UNTITLED 0xF000
#define AFX_IDS_OPENFAILED 0xF001
