#pragma once

#include "images/Bitmap.h"

#include <string>
#include <vector>

/// A PNG file decoded by a real PNG reader, as RGBA; an empty bitmap when the
/// bytes are no PNG picture.
Bitmap decodePng(const std::vector<unsigned char>& bytes);
Bitmap readPng(const std::string& path);
