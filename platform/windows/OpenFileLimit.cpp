#include "platform/OpenFileLimit.h"

#include <cstdio>
#include <initializer_list>

void raiseOpenFileLimit()
{
    // File streams sit on the C runtime's stdio streams, 512 by default. The
    // universal runtime accepts up to 8,192, the older msvcrt.dll 2,048; a
    // refused value leaves the limit as it was.
    for (int wanted : {8192, 2048})
        if (_getmaxstdio() >= wanted || _setmaxstdio(wanted) != -1)
            return;
}
