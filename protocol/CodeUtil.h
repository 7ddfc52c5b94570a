/*
 * Splits 16 and 32 bit numbers into bytes, highest first, and joins them again by shifts, so the
 * host's own byte order plays no part.
 */
#pragma once

#include <array>
#include <cstdint>

/// Numbers in the big-endian byte order of the wire.
namespace CodeUtil {

constexpr std::array<char, 2> shorToChar(std::uint16_t value) {
    return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

constexpr std::array<char, 4> intToChar(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

constexpr std::uint16_t charToShort(const char* bytes) {
    // Without the casts a negative char would spread its sign over the upper bits; 01 ff gives
    // 511.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]));
}

constexpr std::uint32_t charToInt(const char* bytes) {
    return std::uint32_t{charToShort(bytes)} << 16 | charToShort(bytes + 2);
}

}  // namespace CodeUtil
