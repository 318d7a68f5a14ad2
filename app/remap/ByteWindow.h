#pragma once

#include <cstdint>
#include <string>

/// A file's bytes in memory, from where a walk starts to the end of the
/// file's window, with the file's name: a walk over them raises the errors,
/// at the same places, that the same walk over the file's window would.
struct ByteWindow {
    unsigned char* bytes = nullptr;
    std::uint32_t size = 0;
    std::string fileName;
};
