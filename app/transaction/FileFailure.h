#pragma once

#include "foundation/XFileOpen.h"
#include "foundation/XFileWrite.h"

#include <exception>
#include <string>
#include <system_error>

/// Runs step, an operation on the file name, and returns what it returns:
/// a std::system_error it raises comes out nested in Failure naming the file
/// (Failure's text, the system's reason inside).
template <typename Failure, typename Step>
decltype(auto) failingAs(const std::string& name, Step&& step)
{
    try {
        return step();
    } catch (const std::system_error&) {
        std::throw_with_nested(Failure(name));
    }
}

/// Runs step, one change of the file name or a check made before changing
/// it ("Couldn't write file NAME", the system's reason inside).
template <typename Step>
decltype(auto) asWriteOf(const std::string& name, Step&& step)
{
    return failingAs<XFileWrite>(name, std::forward<Step>(step));
}

/// Runs step, a look at the file name or its opening for reading ("Couldn't
/// open file NAME", the system's reason inside).
template <typename Step>
decltype(auto) asOpenOf(const std::string& name, Step&& step)
{
    return failingAs<XFileOpen>(name, std::forward<Step>(step));
}
