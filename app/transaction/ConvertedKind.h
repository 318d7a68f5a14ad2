#pragma once

#include <cstdint>
#include <string>

/// What a track's conversion does with a file, which its extension tells:
/// a picture takes the converted palette, the textures and objects have
/// their colour indices remapped, and a file of any other kind is left alone.
enum class ConvertedKind { None, Picture, Sprite, Texture, Object };

/// By extension, compared exactly: other spellings such as "Mip" are left alone.
ConvertedKind convertedKindOf(const std::string& extension);

/// Where the MIP texture of a Sprite or a Texture begins in its file: after
/// a sprite's own header, at the start of a texture file.
std::uint32_t textureStart(ConvertedKind kind);
