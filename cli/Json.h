#pragma once

#include <nlohmann/json.hpp>

#include <ostream>

/// JSON objects keep their keys in the order they were added.
using Json = nlohmann::ordered_json;

/// Writes the value indented by two spaces, then a newline. Bytes that are
/// not UTF-8 (a Windows file name in its code page) become U+FFFD rather
/// than ending the program.
void writeJsonObject(std::ostream& out, const Json& value);
