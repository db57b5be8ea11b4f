#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace cubeburst {

/// A colour as it is stored in a picture.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Color32&) const = default;
};

/// Channels run from 0 to 1. Alpha is straight, not premultiplied.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static const Color white, black, clear, grey, red, green, blue, yellow;

    static Color FromBytes(Color32 bytes);
    /// Reads "#rgb", "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> FromHex(std::string_view text);

    /// Clamps each channel, and rounds halves to the even neighbour.
    Color32 Bytes() const;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Brighter or darker, with the same alpha.
    constexpr Color Shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    bool operator==(const Color&) const = default;
};

namespace detail {

// Textures are painted a pixel at a time while a level loads, so both conversions are inline and
// take no call into the maths library. They give exactly what dividing and rounding would.
inline constexpr std::array<float, 256> kByteChannels = [] {
    std::array<float, 256> channels{};
    for (int i = 0; i < 256; ++i) channels[i] = static_cast<float>(i) / 255.f;
    return channels;
}();

constexpr std::uint8_t ChannelByte(float channel) {
    const float scaled = Clamp01(channel) * 255;
    if (!(scaled >= 0)) return 0; // Clamp01 lets NaN through
    // Adding 2^23 leaves no room for a fraction, so the sum is rounded as nearbyint would round,
    // halves to even, and taking it away again is exact.
    constexpr float kRounder = 8388608;
    return static_cast<std::uint8_t>(static_cast<int>((scaled + kRounder) - kRounder));
}

} // namespace detail

inline Color Color::FromBytes(Color32 bytes) {
    using detail::kByteChannels;
    return {kByteChannels[bytes.r], kByteChannels[bytes.g], kByteChannels[bytes.b],
            kByteChannels[bytes.a]};
}

inline Color32 Color::Bytes() const {
    using detail::ChannelByte;
    return {ChannelByte(r), ChannelByte(g), ChannelByte(b), ChannelByte(a)};
}

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92f, 0.016f, 1};

} // namespace cubeburst
