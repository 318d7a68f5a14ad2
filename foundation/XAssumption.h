#pragma once

#include <stdexcept>
#include <string>

/// A file broke its layout, a lookup found nothing, or an operation is not provided.
class XAssumption : public std::logic_error {
public:
    static constexpr const char* kPrefix = "A programming assumption was invalid: ";

    explicit XAssumption(const std::string& detail) : std::logic_error(kPrefix + detail) {}
};
