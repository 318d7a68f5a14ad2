#pragma once

#include <stdexcept>
#include <string>

/// A file could not be opened; the text names the file as it was given.
class XFileOpen : public std::runtime_error {
public:
    static constexpr const char* kPrefix = "Couldn't open file ";

    explicit XFileOpen(const std::string& fileName) : std::runtime_error(kPrefix + fileName) {}
};
