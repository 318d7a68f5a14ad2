#pragma once

#include <stdexcept>
#include <string>

/// A read failed or would pass the end of a file or window.
class XFileRead : public std::runtime_error {
public:
    static constexpr const char* kPrefix = "Couldn't read file ";

    explicit XFileRead(const std::string& fileName) : std::runtime_error(kPrefix + fileName) {}
};
