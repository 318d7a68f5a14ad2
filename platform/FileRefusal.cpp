/*
 * Gives refusals to open a file their own std::error_category, so they travel as std::system_error
 * like the system's failures. refusalOf picks the reason from a FileKind, fileRefusal wraps it in
 * a code, and message() turns the number back into text.
 */
#include "platform/FileRefusal.h"

#include <string>

namespace {

class FileRefusalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "corvane.file"; }

    std::string message(int condition) const override
    {
        switch (FileRefusal(condition)) {
        case FileRefusal::Link:
            return "Is a link, which Corvane does not follow";
        case FileRefusal::ReparsePoint:
            return "Is a reparse point, which Corvane does not follow";
        case FileRefusal::Fifo:
            return "Is a FIFO, not a regular file";
        case FileRefusal::Device:
            return "Is a device, not a regular file";
        case FileRefusal::Directory:
            return "Is a directory, not a regular file";
        case FileRefusal::Socket:
            return "Is a socket, not a regular file";
        case FileRefusal::Other:
            break;
        }
        // Other and any number without an enumerator, 0 included, get this general text.
        return "Is not a regular file";
    }
};

} // namespace

std::error_code fileRefusal(FileRefusal why)
{
    // One static object, because error codes keep a pointer to their category and compare it by
    // address.
    static const FileRefusalCategory category;
    return std::error_code(int(why), category);
}

FileRefusal refusalOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Fifo:
        return FileRefusal::Fifo;
    case FileKind::Device:
        return FileRefusal::Device;
    case FileKind::Directory:
        return FileRefusal::Directory;
    case FileKind::Socket:
        return FileRefusal::Socket;
    case FileKind::Link:
        return FileRefusal::Link;
    // These kinds have no reason of their own, so they become Other.
    case FileKind::Missing:
    case FileKind::Regular:
    case FileKind::Other:
        break;
    }
    return FileRefusal::Other;
}
