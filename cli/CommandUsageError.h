#pragma once

#include <stdexcept>

/// A command line that asks for something the command cannot do: the
/// program ends with exit status 2 and the text.
class CommandUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
