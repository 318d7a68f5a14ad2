#include "tests/support/OpenFileCount.h"

#include <windows.h>

#include <cstdint>

std::size_t openFileCount()
{
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0)
        return count;
    // Wine answers 0 there: every handle value that the system knows is
    // counted instead (they are multiples of 4, and a process of ours holds
    // a few hundred).
    std::size_t found = 0;
    for (std::uintptr_t value = 4; value < 65536; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++found;
    }
    return found;
}
