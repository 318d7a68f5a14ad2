#pragma once

#include <string>

/// A name written in the system's ANSI code page, as the narrow file calls of
/// Windows gave it to Corvane 1.0.0 (whose records and notes on Windows hold
/// names so), in our UTF-8. Elsewhere names are the system's own bytes: the
/// name itself.
std::string utf8FromCodePage(const std::string& name);
