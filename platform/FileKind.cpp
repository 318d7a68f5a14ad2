/*
 * Maps each kind to fixed message text, with one fallback after the switch.
 */
#include "platform/FileKind.h"

const char* describeFileKind(FileKind kind)
{
    switch (kind) {
    case FileKind::Missing:
        return "missing";
    case FileKind::Regular:
        return "a regular file";
    case FileKind::Directory:
        return "a directory";
    case FileKind::Fifo:
        return "a FIFO";
    case FileKind::Device:
        return "a device";
    case FileKind::Socket:
        return "a socket";
    case FileKind::Link:
        return "a link";
    case FileKind::Other:
        break;
    }
    // Other ends up here, as would a value that matches no enumerator.
    return "not a regular file";
}
