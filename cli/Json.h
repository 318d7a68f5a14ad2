#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>

/// JSON objects keep their keys in the order they were added.
using Json = nlohmann::ordered_json;

/// The version of the JSON documents the program writes, the first field of
/// each: "format": 1. It goes up when a field changes its meaning or goes
/// away, not when one is added.
constexpr int kJsonFormat = 1;

/// Writes the object value as one document: the field "format" first, then
/// value's own, indented by two spaces, then a newline. Bytes that are not
/// UTF-8 (a Windows file name in its code page) become U+FFFD rather than
/// ending the program; setText keeps them as well.
void writeJsonObject(std::ostream& out, const Json& value);

/// Whether text is well-formed UTF-8 as JSON writes it: no overlong forms,
/// no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view text);

/// Adds key with text to object. Names and paths are the bytes the system
/// gave, which need not be UTF-8: for such a text the key's value shows each
/// bad byte as U+FFFD, and key + "Bytes" follows it with every byte of the
/// text as a number from 0 to 255, so that nothing is lost.
void setText(Json& object, const std::string& key, const std::string& text);
