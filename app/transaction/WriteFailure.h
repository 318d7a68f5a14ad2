#pragma once

#include "foundation/XFileWrite.h"

#include <exception>
#include <string>
#include <system_error>

/// Runs step, one change of the file name or a check made before changing
/// it: a std::system_error it raises comes out nested in XFileWrite naming
/// the file ("Couldn't write file NAME", the system's reason inside).
template <typename Step>
void asWriteOf(const std::string& name, Step&& step)
{
    try {
        step();
    } catch (const std::system_error&) {
        std::throw_with_nested(XFileWrite(name));
    }
}
