#pragma once

#include <stdexcept>

/// An empty Handle was dereferenced.
class XNullHandle : public std::logic_error {
public:
    static constexpr const char* kText = "Null handle dereferenced";

    XNullHandle() : std::logic_error(kText) {}
};
