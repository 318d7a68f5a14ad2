/*
 * Encodes a Bitmap as PNG in memory with stb_image_write and writes the bytes through an ofstream.
 * write calls encode before it opens the path, so a picture that cannot be encoded leaves an
 * existing file as it was.
 */
#include "cli/PngWriter.h"

#include "foundation/XFileOpen.h"
#include "foundation/XFileWrite.h"
#include "foundation/XGeneral.h"
#include "platform/SystemPath.h"

#include <climits>
#include <cstdint>
#include <fstream>

// The program's one copy of the encoder; files are written by our own
// streams, so it needs none of its stdio functions.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace {

constexpr int kChannels = 4;

// The encoder's output callback: context is the vector that encode passes in. It appends, so
// output arriving in several pieces stays in order.
void append(void* context, void* data, int size)
{
    auto& bytes = *static_cast<std::vector<unsigned char>*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

} // namespace

std::vector<unsigned char> PngWriter::encode(const Bitmap& image)
{
    const std::uint32_t width = image.width();
    const std::uint32_t height = image.height();
    // Zero must be ruled out first, because the size check below divides by height.
    if (width == 0 || height == 0)
        throw XGeneral("A PNG picture needs at least one pixel; this one is " + std::to_string(width) + " x "
                       + std::to_string(height));
    // The encoder counts in int, rows and the filtered copy of the image alike.
    if (height > INT_MAX / kChannels || width > INT_MAX / kChannels / height)
        throw XGeneral("Picture too large for PNG: " + std::to_string(width) + " x " + std::to_string(height));

    // The check above divides instead of multiplying, so it cannot overflow itself. At height 1000
    // the widest picture is 536870 pixels, which makes 2147480000 bytes, just under INT_MAX.
    std::vector<unsigned char> pixels(std::size_t(width) * height * kChannels);
    std::size_t at = 0;
    for (std::uint32_t r = 0; r < height; ++r) {
        for (std::uint32_t c = 0; c < width; ++c) {
            const Colour colour = image.pixel(r, c);
            pixels[at++] = colour.red;
            pixels[at++] = colour.green;
            pixels[at++] = colour.blue;
            pixels[at++] = colour.alpha;
        }
    }
    std::vector<unsigned char> png;
    // The last argument is the distance between rows in bytes; the rows are packed without gaps,
    // so it is width times 4. A return of 0 means failure.
    if (stbi_write_png_to_func(append, &png, int(width), int(height), kChannels, pixels.data(), int(width) * kChannels) == 0)
        throw XGeneral("PNG encoding failed");
    return png;
}

void PngWriter::write(const Bitmap& image, const std::string& path)
{
    const std::vector<unsigned char> png = encode(image);
    std::ofstream file(systemPath(path), std::ios::binary | std::ios::trunc);
    if (!file)
        throw XFileOpen(path);
    file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Closing before the test pushes the buffered bytes out, so a late failure such as a full disk
    // still shows in the stream's state.
    file.close();
    if (!file)
        throw XFileWrite(path);
}
