/*
 * Decodes PNG bytes with stb_image into a Bitmap, for tests that compare pictures pixel by pixel.
 */
#include "tests/cli/PngPicture.h"

#include "tests/fixtures/Bytes.h"

#include <climits>

// The tests' one copy of the decoder, for PNG alone.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

Bitmap decodePng(const std::vector<unsigned char>& bytes)
{
    // The decoder takes the length as an int, so a larger size must not reach the cast.
    if (bytes.empty() || bytes.size() > INT_MAX)
        return Bitmap();
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is why p advances four bytes per
    // pixel.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr)
        return Bitmap();
    Bitmap image{std::uint32_t(height), std::uint32_t(width)};
    const unsigned char* p = pixels;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c, p += 4)
            image.setPixel(std::uint32_t(r), std::uint32_t(c), Colour(p[0], p[1], p[2], p[3]));
    stbi_image_free(pixels);
    return image;
}

Bitmap readPng(const std::string& path)
{
    return decodePng(readFileBytes(path));
}
