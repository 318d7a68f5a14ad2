/*
 * Holds the one pointer through which current() hands out the file operations in use, and lets
 * install() swap it.
 */
#include "platform/FileOperations.h"

namespace {

FileOperations sSystem;
FileOperations* sCurrent = &sSystem;

} // namespace

FileOperations::~FileOperations() = default;

FileOperations& FileOperations::current()
{
    return *sCurrent;
}

FileOperations* FileOperations::install(FileOperations* operations)
{
    FileOperations* const previous = sCurrent;
    // Null selects sSystem, so current() always has an object to return.
    sCurrent = operations != nullptr ? operations : &sSystem;
    return previous;
}
