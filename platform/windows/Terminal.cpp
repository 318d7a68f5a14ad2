/*
 * Asks the C runtime whether standard error is a character device, NUL included.
 */
#include "platform/Terminal.h"

#include <cstdio>
#include <io.h>

bool standardErrorIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}
