/*
 * Builds and splits 16- and 32-bit words byte by byte, so neither the host's byte order nor the
 * pointer's alignment matters.
 */
#pragma once

#include <cstdint>

/// Little-endian fields decoded from bytes, one helper per width.
inline std::uint16_t readU16(const unsigned char* b)
{
    return std::uint16_t(b[0] | b[1] << 8);
}

inline std::uint32_t readU32(const unsigned char* b)
{
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 cannot overflow a
    // signed int.
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

inline std::int32_t readS32(const unsigned char* b)
{
    return std::int32_t(readU32(b));
}

inline void writeU16(unsigned char* b, std::uint16_t v)
{
    b[0] = std::uint8_t(v);
    b[1] = std::uint8_t(v >> 8);
}

inline void writeU32(unsigned char* b, std::uint32_t v)
{
    b[0] = std::uint8_t(v);
    b[1] = std::uint8_t(v >> 8);
    b[2] = std::uint8_t(v >> 16);
    b[3] = std::uint8_t(v >> 24);
}

inline void writeS32(unsigned char* b, std::int32_t v)
{
    writeU32(b, std::uint32_t(v));
}
