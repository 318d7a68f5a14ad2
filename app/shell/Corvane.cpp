// The program: its one application object, which the framework's WinMain runs.
#include "app/shell/CCorvaneApp.h"

CCorvaneApp theApp;
