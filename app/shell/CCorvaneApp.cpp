/*
 * Starts the program on one document template and its main window, then answers the About command
 * itself and passes other commands to the base class.
 */
#include "app/shell/CCorvaneApp.h"

#include "app/shell/CAboutDlg.h"
#include "app/shell/CCorvaneDoc.h"
#include "app/shell/CCorvaneView.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/resource.h"
#include "framework/CCommandLineInfo.h"
#include "framework/CFrameWnd.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/FrameworkResource.h"

BOOL CCorvaneApp::initInstance()
{
    enable3dControls();
    addDocTemplate(CSingleDocTemplate::make<CCorvaneDoc, CMainFrame, CCorvaneView>(IDR_MAINFRAME));

    CCommandLineInfo commandLine;
    parseCommandLine(commandLine);
    // The window is tested only after the command has run, so the calls below never meet a null
    // one.
    if (!processShellCommand(commandLine) || mainWnd() == nullptr)
        return FALSE;

    mainWnd()->showWindow(SW_SHOW);
    mainWnd()->updateWindow();
    return TRUE;
}

bool CCorvaneApp::onCommand(int id)
{
    if (id == ID_APP_ABOUT) {
        onAppAbout();
        return true;
    }
    return CWinApp::onCommand(id);
}

void CCorvaneApp::onAppAbout()
{
    // The box can live on the stack because doModal returns only once it is closed.
    CAboutDlg about;
    about.doModal();
}
