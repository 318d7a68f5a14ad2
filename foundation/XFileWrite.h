#pragma once

#include <stdexcept>
#include <string>

/// A write failed or would pass the end of a window.
class XFileWrite : public std::runtime_error {
public:
    static constexpr const char* kPrefix = "Couldn't write file ";

    explicit XFileWrite(const std::string& fileName) : std::runtime_error(kPrefix + fileName) {}
};
