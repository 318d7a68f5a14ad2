#pragma once

#include "platform/FileKind.h"

#include <system_error>

/// Why a file under one of our names in a track folder is left alone: it is
/// not a regular file of that folder itself. Raised as std::system_error
/// with fileRefusal(); the code's message is the reason the user reads,
/// the same in both builds.
enum class FileRefusal {
    /// A symbolic link, or on Windows a handle that leads elsewhere than its name.
    Link = 1,
    /// A Windows reparse point of any tag: a link, a junction, a placeholder.
    ReparsePoint,
    Fifo,
    Device,
    Directory,
    Socket,
    Other,
};

/// The error code of why.
std::error_code fileRefusal(FileRefusal why);
/// The refusal of a path of kind, which is no regular file.
FileRefusal refusalOf(FileKind kind);
