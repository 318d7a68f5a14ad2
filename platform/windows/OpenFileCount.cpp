/*
 * Counts all the handles this process holds, not only files.
 */
#include "platform/OpenFileCount.h"

#include <windows.h>

std::size_t openFileCount()
{
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return count;
}
