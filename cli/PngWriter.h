#pragma once

#include "images/Bitmap.h"

#include <string>
#include <vector>

/// Pictures as PNG files: 8-bit RGBA, row 0 at the top.
class PngWriter {
public:
    /// The image's PNG bytes. Raises XGeneral when the image has no pixels
    /// (PNG has no empty pictures) or is too large for the encoder.
    static std::vector<unsigned char> encode(const Bitmap& image);
    /// Writes encode(image) to path, creating or replacing the file; XFileOpen
    /// or XFileWrite naming the path when that fails.
    static void write(const Bitmap& image, const std::string& path);
};
