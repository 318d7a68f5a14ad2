// The program's entry point: the application object is a global of the
// program, made before this runs.
#include "framework/CWinApp.h"

#include <exception>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand)
{
    CWinApp* app = CWinApp::current();
    if (app == nullptr)
        return 1;
    // An error that no handler caught ends the program in a message box with
    // its text, never in an abort.
    try {
        app->setShowCommand(showCommand);
        if (!app->initInstance())
            return app->exitInstance();
        return app->run();
    } catch (const std::exception& e) {
        app->messageBox(e.what());
        return 1;
    }
}
