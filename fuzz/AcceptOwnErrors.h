#pragma once

#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"

/// Runs action and swallows the errors a damaged file is allowed to raise: a
/// broken layout (XAssumption) and a read or seek past the end of a file or
/// buffer. Anything else escapes and ends the fuzzing run as a finding:
/// another exception type (std::bad_alloc, std::out_of_range, XNullHandle,
/// a write or open failure), a crash or a sanitizer report.
/// Returns true when action returned normally.
template <class Action>
bool acceptOwnErrors(Action&& action)
{
    try {
        action();
        return true;
    } catch (const XAssumption&) {
    } catch (const XFileRead&) {
    } catch (const XFileSeek&) {
    }
    return false;
}
