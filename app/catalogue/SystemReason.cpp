#include "app/catalogue/SystemReason.h"

#include <system_error>

std::string withSystemReason(const std::exception& error)
{
    std::string text = error.what();
    try {
        std::rethrow_if_nested(error);
    } catch (const std::system_error& reason) {
        std::string message = reason.code().message();
        // Windows ends its messages with a full stop and a line break.
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' || message.back() == '.'))
            message.pop_back();
        if (!message.empty())
            text += ": " + message;
    } catch (...) {
        // Another nested error adds nothing the user can act on.
    }
    return text;
}
