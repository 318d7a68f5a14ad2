#pragma once

#include <string_view>

/// ASCII upper case: only a to z fold, every other byte stays as it is.
constexpr char foldCase(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

/// Names compared as Windows compares file names: ASCII letters without
/// regard to case, every other byte exactly; the lengths must match.
inline bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    }
    return true;
}
