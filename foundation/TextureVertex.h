#pragma once

/// Texture coordinates: texel column and row as read from a file, or
/// fractions of the texture's width and height once normalised.
struct TextureVertex {
    double u = 0;
    double v = 0;

    constexpr TextureVertex() = default;
    constexpr TextureVertex(double u_, double v_) : u(u_), v(v_) {}
    constexpr bool operator==(const TextureVertex&) const = default;
};
