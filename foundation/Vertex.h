/*
 * Groups three coordinates, zero by default; equality compares them exactly, without a tolerance.
 */
#pragma once

/// A position in kilometres.
struct Vertex {
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr Vertex() = default;
    constexpr Vertex(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Vertex&) const = default;
};
