#pragma once

#include <stdexcept>
#include <string>

/// A failure that carries a complete message of its own.
class XGeneral : public std::runtime_error {
public:
    explicit XGeneral(const std::string& message) : std::runtime_error(message) {}
};
