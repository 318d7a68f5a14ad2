#pragma once

#include <windows.h>

#include <memory>
#include <string>

class CCommandLineInfo;
class CFrameWnd;
class CSingleDocTemplate;

/// The application: one object per program, made as a global by the program.
/// WinMain (ours) finds it, runs initInstance and then the message loop.
class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    /// The program's application object.
    static CWinApp* current();

    /// Start-up; false ends the program before the message loop.
    virtual BOOL initInstance();
    /// The message loop, until WM_QUIT; returns the exit code.
    virtual int run();
    virtual int exitInstance();
    /// Called whenever the message queue has run empty.
    virtual void onIdle();
    /// Handles every message now waiting, as the message loop does, and
    /// returns once the queue is empty: long work inside a message handler
    /// calls it between its steps so the window answers the user. A WM_QUIT
    /// is left in the queue for the message loop.
    void pumpWaitingMessages();
    /// Commands that neither the view nor the frame handled; true when handled.
    virtual bool onCommand(int id);

    void addDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    void parseCommandLine(CCommandLineInfo& info) const;
    /// Does what the command line asks (a new document, or opening one);
    /// false when that failed.
    bool processShellCommand(const CCommandLineInfo& info);
    void onFileNew();

    /// The look the platform gives dialog controls, and the common controls
    /// the framework uses (the status bar).
    void enable3dControls();

    HINSTANCE instance() const { return mInstance; }
    int showCommand() const { return mShowCommand; }
    void setShowCommand(int command) { mShowCommand = command; }
    CFrameWnd* mainWnd() const { return mMainWnd; }
    void setMainWnd(CFrameWnd* frame) { mMainWnd = frame; }

    /// A string of the string table; empty when there is none.
    std::string loadString(UINT id) const;
    /// The application's title (string AFX_IDS_APP_TITLE), the caption of
    /// every message box.
    const std::string& appTitle() const;
    /// A message box over the main window with the application's title; an OK
    /// box gets the exclamation icon.
    int messageBox(const std::string& text, UINT type = MB_OK) const;
    int messageBox(UINT stringId, UINT type = MB_OK) const;

private:
    HINSTANCE mInstance;
    int mShowCommand = SW_SHOWNORMAL;
    CFrameWnd* mMainWnd = nullptr;
    std::unique_ptr<CSingleDocTemplate> mDocTemplate;
    mutable std::string mAppTitle;

    static CWinApp* sApp;
};
