#pragma once

#include <string>

/// Text of the narrow file calls (the code page they use) as wide text.
std::wstring wideText(const std::string& text);
/// Wide text in the code page of the narrow file calls, as they would give it.
std::string narrowText(const std::wstring& text);

/// The wide path the system's file calls take for path: its "\\?\" form
/// when it is long, so the 260-character limit does not apply.
std::wstring widePath(const std::string& path);

/// The system's text for an error code, without its closing full stop.
std::string systemReason(unsigned long error);
