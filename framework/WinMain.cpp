// The program's entry point: the application object is a global of the
// program, made before this runs.
#include "framework/CWinApp.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand)
{
    CWinApp* app = CWinApp::current();
    if (app == nullptr)
        return 1;
    app->setShowCommand(showCommand);
    if (!app->initInstance())
        return app->exitInstance();
    return app->run();
}
