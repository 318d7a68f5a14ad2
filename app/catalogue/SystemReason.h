#pragma once

#include <exception>
#include <string>

/// The error's text as the library forms it, followed by the system's reason
/// when the system gave one: "Couldn't write file TRACK.3DO: No space left on
/// device". The front ends show this; the library's texts stay as they are.
std::string withSystemReason(const std::exception& error);
