#pragma once

#include <string>

/// Our text, UTF-8, as the wide text (UTF-16) of the system's calls. The
/// conversion is ours, not the code page's: every name the system can give
/// comes back as it was, a lone surrogate of a file name included (written
/// in UTF-8's three-byte form); a byte that is no UTF-8 becomes U+FFFD.
std::wstring wideText(const std::string& text);
/// Wide text of the system as our UTF-8 text; wideText turns it back.
std::string narrowText(const std::wstring& text);

/// The wide path the system's file calls take for path: its "\\?\" form
/// when it is long, so the 260-character limit does not apply.
std::wstring widePath(const std::string& path);

/// path expanded to its full form by the wide call, which takes any length;
/// path itself when the system cannot expand it.
std::wstring fullWidePath(const std::wstring& path);

/// The system's text for an error code, without its closing full stop.
std::string systemReason(unsigned long error);
