#pragma once

#include <string>
#include <vector>

/// The names a message offers to choose from: "a, b or c".
inline std::string choiceText(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}
