#pragma once

#include <stdexcept>
#include <string>

/// A seek failed or would pass the end of a file or window.
class XFileSeek : public std::runtime_error {
public:
    static constexpr const char* kPrefix = "Couldn't seek in file ";

    explicit XFileSeek(const std::string& fileName) : std::runtime_error(kPrefix + fileName) {}
};
