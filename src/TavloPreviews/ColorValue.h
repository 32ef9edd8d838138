// A colour clip's colour: four sRGB channels and the notation the colour was written in, parsed
// from a hexadecimal code ("#1E3A8A", "abc", "#abcd") or the functional forms rgb(), hsl() and
// oklch(), and written back in six notations for the colour detail. Also the colour's spoken
// name (a family and a modifier), read from its OKLCH lightness, chroma and hue.
//
// Apart from the transforms' colour conversion on purpose: that one converts between notations as
// a text transform with its own rules. Parsed channels always lie in 0...1: every clamp maps a
// not-a-number to 0, so an oklch() chroma far outside sRGB (1e200, whose conversion gives
// infinity minus infinity) is clipped like any other out-of-gamut colour.
#pragma once

#include "TavloDesign/TavloRGBA.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

enum class ColorFamily { red, orange, brown, yellow, green, cyan, blue, indigo, purple, pink, gray, black, white };
enum class ColorModifier { deep, light, muted, none };

struct ColorName {
    ColorFamily family;
    ColorModifier modifier;

    bool operator==(const ColorName&) const = default;
};

struct ColorValue {
    enum class Notation { hex, rgb, hsl, oklch };

    struct HSL {
        double hue; // degrees, 0 up to 360
        double saturation; // 0...1
        double lightness; // 0...1
    };
    struct OKLCH {
        double lightness; // 0...1
        double chroma;
        double hue; // degrees, 0 up to 360
    };
    struct RGB {
        double red;
        double green;
        double blue;
    };

    TavloRGBA rgba;
    Notation notation;

    static std::optional<ColorValue> parse(std::string_view text);

    std::string hexString() const; // "#1E3A8A", "#1E3A8A80"
    std::string rgbString() const; // "rgb(30 58 138)", "rgb(30 58 138 / 0.5)"
    std::string hslString() const; // "hsl(224 64% 33%)"
    std::string oklchString() const; // "oklch(37.9% 0.138 265.5)"
    std::string displayP3String() const; // "color(display-p3 0.144 0.225 0.522)"
    std::string viewColorSource() const; // "Color(red: 0.118, green: 0.227, blue: 0.541)"
    OKLCH oklchComponents() const;
    ColorName colorName() const;

    static HSL hslComponents(double red, double green, double blue);
    static RGB rgbFromHSL(double hue, double saturation, double lightness);
    static RGB rgbFromOKLCH(double lightness, double chroma, double hue);
    // At most `fractionDigits` digits after a "." (halves to even), trailing zeros and a trailing
    // point dropped: 0.5 gives "0.5", 1.0 gives "1", 0.125 with two digits "0.12".
    static std::string formatNumber(double value, int fractionDigits);

    bool operator==(const ColorValue&) const = default;
};

// The notation's name as the meta line shows it: "Hex", "RGB", "HSL", "OKLCH".
std::string_view rawValue(ColorValue::Notation notation);
std::optional<ColorValue::Notation> notationNamed(std::string_view rawValue);

} // namespace tavlo

template <> struct std::hash<tavlo::ColorValue> {
    std::size_t operator()(const tavlo::ColorValue& color) const noexcept;
};
