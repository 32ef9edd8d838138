// A colour as four sRGB channels, not premultiplied, with source-over compositing, the relative
// luminance and contrast ratio of WCAG 2, and a printed form ("#FF8000", "#000000 @ 0.5").
//
// Channels normally lie in 0...1; nothing clamps them on construction. Equality compares the four
// channels exactly. The view layer's colours are sRGB already, so converting from one cannot fail.
#pragma once

#include "Platform/UI/Drawing/Color.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tavlo {

struct TavloRGBA {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    static const TavloRGBA clear;

    // 0xRRGGBB: each byte / 255.
    static constexpr TavloRGBA hex(std::uint32_t rgb, double alpha = 1)
    {
        return TavloRGBA{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }
    static constexpr TavloRGBA from(const ui::Color& color) { return TavloRGBA{color.red, color.green, color.blue, color.alpha}; }

    constexpr ui::Color color() const { return ui::Color{red, green, blue, alpha}; }
    // Hosted widgets take the same colour as views.
    constexpr ui::Color nsColor() const { return color(); }

    constexpr TavloRGBA withAlpha(double newAlpha) const { return TavloRGBA{red, green, blue, newAlpha}; }
    constexpr TavloRGBA opacity(double factor) const { return withAlpha(alpha * factor); }
    // This colour drawn over `backdrop` (source over); fully transparent when neither covers anything.
    TavloRGBA composited(const TavloRGBA& backdrop) const;
    // WCAG 2 relative luminance of the red, green and blue channels; alpha plays no part.
    double relativeLuminance() const;
    // (lighter + 0.05) / (darker + 0.05): symmetric, between 1 and 21, alpha ignored.
    double contrastRatio(const TavloRGBA& other) const;
    // Red, green and blue on the nearest multiple of 1/255, halves away from zero.
    TavloRGBA quantized() const;
    std::string description() const;

    constexpr bool operator==(const TavloRGBA&) const = default;
};

inline constexpr TavloRGBA TavloRGBA::clear{0, 0, 0, 0};

} // namespace tavlo

template <> struct std::hash<tavlo::TavloRGBA> {
    std::size_t operator()(const tavlo::TavloRGBA& color) const noexcept;
};
