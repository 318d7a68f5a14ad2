/*
 * Maps a file's extension to the way its bytes are converted, and that kind to the offset of its
 * texture.
 */
#include "app/transaction/ConvertedKind.h"

#include "images/N2MipLayout.h"

ConvertedKind convertedKindOf(const std::string& extension)
{
    if (extension == "pcx" || extension == "PCX")
        return ConvertedKind::Picture;
    if (extension == "srb" || extension == "SRB")
        return ConvertedKind::Sprite;
    if (extension == "mip" || extension == "MIP")
        return ConvertedKind::Texture;
    if (extension == "3do" || extension == "3DO")
        return ConvertedKind::Object;
    return ConvertedKind::None;
}

std::uint32_t textureStart(ConvertedKind kind)
{
    // A kind without a texture gets 0 too, so ask only for Sprite or Texture.
    return kind == ConvertedKind::Sprite ? N2MipLayout::kSrbMipStart : 0;
}
