/*
 * Leaves the streams untouched, so their bytes go out unconverted.
 */
#include "platform/ConsoleOutput.h"

void convertConsoleOutput() {}
