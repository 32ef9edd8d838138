// Colour reading and writing: the three readers, the HSL conversions both ways and the writers,
// rounding halves away from zero.
#include "TavloTransforms/ColorConversion.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/CLocaleNumber.h"
#include "Platform/Text/Hexadecimal.h"
#include "Platform/Text/TextPieces.h"
#include "TavloDomain/TransformError.h"
#include "TavloTransforms/TextTransforms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace tavlo::transforms {

namespace {

// Channels on a scale from 0 to 1, not 0 to 255.
struct RGB {
    double red;
    double green;
    double blue;
};

// Hue in degrees, saturation and lightness on a scale from 0 to 1.
struct HSL {
    double hue;
    double saturation;
    double lightness;
};

// A value of -0.0 also takes the first branch and comes back as plain 0.
double clampedToUnit(double value)
{
    if (value <= 0)
        return 0;
    return value > 1 ? 1 : value;
}

// A whole piece read as strtod reads it; leading white space, which strtod would skip, is refused.
// Only finite values are numbers here: "nan", "inf" and overflowing values would reach rounding
// without a whole-number result.
std::optional<double> number(std::string_view piece)
{
    const std::optional<double> value = strictCLocaleDouble(piece);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// The number before a final "%" divided by 100, or the number itself divided by `scale`.
std::optional<double> percentOr(std::string_view piece, double scale)
{
    // A percentage ignores the scale: with scale 255, "50%" gives 0.5 and "51" gives 0.2.
    if (piece.ends_with('%')) {
        const std::optional<double> percent = number(piece.substr(0, piece.size() - 1));
        return percent ? std::optional(*percent / 100) : std::nullopt;
    }
    const std::optional<double> value = number(piece);
    return value ? std::optional(*value / scale) : std::nullopt;
}

// With scale 1, "0.5" and "50%" mean the same. A number out of range is clamped, so "1.5" gives 1,
// while an unreadable piece gives no value.
std::optional<double> parseAlpha(std::string_view piece)
{
    const std::optional<double> alpha = percentOr(piece, 1);
    return alpha ? std::optional(clampedToUnit(*alpha)) : std::nullopt;
}

std::string withoutEvery(std::string_view text, std::string_view removed)
{
    std::string result(text);
    // The search resumes at the cut, where the following text has moved up. `removed` must not be
    // empty, since an empty one would be found again without end.
    for (std::size_t found = result.find(removed); found != std::string::npos; found = result.find(removed, found))
        result.erase(found, removed.size());
    return result;
}

// The pieces between the first "(" and a final ")", split at commas, spaces and slashes.
std::optional<std::vector<std::string_view>> functionArguments(std::string_view text)
{
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos || !text.ends_with(')'))
        return std::nullopt;
    // Both brackets are dropped from the length, and "()" leaves 0 characters. Splitting at any of
    // the three separators makes "rgb(1, 2, 3)" and "rgb(1 2 3)" give the same pieces.
    return nonEmptyPieces(text.substr(open + 1, text.size() - open - 2), ", /");
}

// Expects lower-case text, as parseColor passes it. Digits without "#" or "0x" count as a colour
// only when there are six, so a bare "123" is refused while "#123" is read.
std::optional<ParsedColor> parseHexColor(std::string_view text)
{
    std::string_view digits = text;
    if (digits.starts_with('#'))
        digits.remove_prefix(1);
    else if (digits.starts_with("0x"))
        digits.remove_prefix(2);
    else if (digits.size() != 6)
        return std::nullopt;
    if ((digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        || !std::all_of(digits.begin(), digits.end(), [](char digit) { return hexDigitValue(digit) >= 0; }))
        return std::nullopt;
    const bool shortForm = digits.size() <= 4;
    const std::size_t channels = shortForm ? digits.size() : digits.size() / 2;
    // The preset alpha of 1 stands when there are three or six digits.
    double values[4] = {0, 0, 0, 1};
    for (std::size_t channel = 0; channel < channels; ++channel) {
        // Multiplying by 17 doubles a short digit: 8 gives 136, which is 0x88, and f gives 255.
        const int value = shortForm ? hexDigitValue(digits[channel]) * 17
                                    : hexDigitValue(digits[2 * channel]) * 16 + hexDigitValue(digits[2 * channel + 1]);
        values[channel] = value / 255.0;
    }
    return ParsedColor{values[0], values[1], values[2], values[3], ColorNotation::hex};
}

// Three channels and an optional alpha from the arguments of a functional notation.
std::optional<ParsedColor> parseRGB(std::string_view text)
{
    const auto arguments = functionArguments(text);
    if (!arguments || arguments->size() < 3 || arguments->size() > 4)
        return std::nullopt;
    double channels[3];
    for (std::size_t index = 0; index < 3; ++index) {
        // Each channel chooses its own form, so "rgb(255, 50%, 0)" gives 1, 0.5 and 0. Values out
        // of range are clamped, not refused.
        const std::optional<double> channel = percentOr((*arguments)[index], 255);
        if (!channel)
            return std::nullopt;
        channels[index] = clampedToUnit(*channel);
    }
    // A missing alpha means opaque, but one that cannot be read rejects the whole colour.
    const std::optional<double> alpha = arguments->size() == 4 ? parseAlpha((*arguments)[3]) : 1.0;
    if (!alpha)
        return std::nullopt;
    return ParsedColor{channels[0], channels[1], channels[2], *alpha, ColorNotation::rgb};
}

// Builds the colour from its strongest channel (chroma), its middle one (x) and 0, then adds m to
// all three to reach the lightness. Hue 210, saturation 0.5 and lightness 0.4 give h 3.5, chroma
// 0.4, x 0.2 and m 0.2, so the result is 0.2, 0.4, 0.6.
RGB hslToRGB(HSL hsl)
{
    // fmod keeps the sign of its input, so 360 is added and the remainder taken again: -30 becomes
    // 330 and h is 5.5. This keeps h at 0 or above and below 6, as the branches need.
    const double h = std::fmod(std::fmod(hsl.hue, 360) + 360, 360) / 60;
    const double chroma = (1 - std::fabs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double x = chroma * (1 - std::fabs(std::fmod(h, 2) - 1));
    const double m = hsl.lightness - chroma / 2;
    RGB rgb{};
    if (h < 1)
        rgb = {chroma, x, 0};
    else if (h < 2)
        rgb = {x, chroma, 0};
    else if (h < 3)
        rgb = {0, chroma, x};
    else if (h < 4)
        rgb = {0, x, chroma};
    else if (h < 5)
        rgb = {x, 0, chroma};
    else
        rgb = {chroma, 0, x};
    return {rgb.red + m, rgb.green + m, rgb.blue + m};
}

// The inverse of hslToRGB: 0.2, 0.4, 0.6 has lightness 0.4 and delta 0.4, so saturation is 0.4 /
// 0.8 = 0.5 and, with blue the largest, hue is (-0.5 + 4) * 60 = 210.
HSL rgbToHSL(RGB rgb)
{
    const double maximum = std::max({rgb.red, rgb.green, rgb.blue});
    const double minimum = std::min({rgb.red, rgb.green, rgb.blue});
    const double lightness = (maximum + minimum) / 2;
    const double delta = maximum - minimum;
    // Greys have no hue, and going on would divide by a delta of 0.
    if (!(delta > 0))
        return {0, 0, lightness};
    // Never above 1 in exact arithmetic; clamped, because rounding can make the divisor 0 for a
    // lightness a hair below 1.
    const double saturation = clampedToUnit(delta / (1 - std::fabs(2 * lightness - 1)));
    double hue = 0;
    // Exact comparison works because maximum is a copy of one of the channels. On a tie either
    // formula gives the same hue: yellow has 1 from both red and green, which is 60 degrees.
    if (rgb.red == maximum)
        hue = std::fmod((rgb.green - rgb.blue) / delta, 6);
    else if (rgb.green == maximum)
        hue = (rgb.blue - rgb.red) / delta + 2;
    else
        hue = (rgb.red - rgb.green) / delta + 4;
    hue *= 60;
    // Hue is negative when red is largest and blue exceeds green: 1, 0, 0.5 gives -30, returned as
    // 330.
    return {hue < 0 ? hue + 360 : hue, saturation, lightness};
}

std::optional<ParsedColor> parseHSL(std::string_view text)
{
    const auto arguments = functionArguments(text);
    if (!arguments || arguments->size() < 3 || arguments->size() > 4)
        return std::nullopt;
    // The "deg" unit and the percent signs are optional, so "50" and "50%" are the same
    // saturation. Another hue unit stays in the piece and makes number fail.
    const std::optional<double> hue = number(withoutEvery((*arguments)[0], "deg"));
    const std::optional<double> saturation = number(withoutEvery((*arguments)[1], "%"));
    const std::optional<double> lightness = number(withoutEvery((*arguments)[2], "%"));
    const std::optional<double> alpha = arguments->size() == 4 ? parseAlpha((*arguments)[3]) : 1.0;
    if (!hue || !saturation || !lightness || !alpha)
        return std::nullopt;
    // Saturation and lightness are clamped, but hue is passed on as read because hslToRGB wraps
    // it.
    const RGB rgb = hslToRGB({*hue, clampedToUnit(*saturation / 100), clampedToUnit(*lightness / 100)});
    return ParsedColor{rgb.red, rgb.green, rgb.blue, *alpha, ColorNotation::hsl};
}

// Gives 0 to 255 for a channel from 0 to 1; 0.5 is 127.5 and becomes 128.
long channelValue(double channel)
{
    return std::lround(channel * 255);
}

// At most one decimal, none for a whole number: 20.4, 65.4, 50, 0.3.
std::string formatComponent(double value)
{
    const double rounded = std::round(value * 10) / 10;
    char text[64];
    // Tested after rounding, so 49.96 becomes 50 and prints without a decimal.
    if (rounded == std::floor(rounded))
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(rounded));
    else
        std::snprintf(text, sizeof text, "%.1f", rounded);
    return text;
}

std::string hexString(const ParsedColor& color, bool uppercase)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%02lx%02lx%02lx", channelValue(color.red), channelValue(color.green), channelValue(color.blue));
    std::string result = text;
    // Alpha adds two digits only when below 1; 0.5 adds "80".
    if (color.alpha < 1) {
        std::snprintf(text, sizeof text, "%02lx", channelValue(color.alpha));
        result += text;
    }
    if (uppercase)
        std::transform(result.begin(), result.end(), result.begin(),
                       [](char digit) { return digit >= 'a' && digit <= 'f' ? static_cast<char>(digit - 'a' + 'A') : digit; });
    return result;
}

std::string rgbString(const ParsedColor& color)
{
    const std::string channels = std::to_string(channelValue(color.red)) + ", " + std::to_string(channelValue(color.green)) + ", "
        + std::to_string(channelValue(color.blue));
    if (color.alpha < 1)
        return "rgba(" + channels + ", " + formatComponent(color.alpha) + ")";
    return "rgb(" + channels + ")";
}

// Hue and saturation are worked out afresh from the channels, even for a colour read as HSL:
// "hsl(-30, 100%, 50%)" comes out with hue 330.
std::string hslString(const ParsedColor& color)
{
    const HSL hsl = rgbToHSL({color.red, color.green, color.blue});
    const std::string body =
        formatComponent(hsl.hue) + ", " + formatComponent(hsl.saturation * 100) + "%, " + formatComponent(hsl.lightness * 100) + "%";
    if (color.alpha < 1)
        return "hsla(" + body + ", " + formatComponent(color.alpha) + ")";
    return "hsl(" + body + ")";
}

// The cycle hex, RGB, HSL and back to hex, which convertColor follows when no target is asked for.
ColorNotation nextNotation(ColorNotation notation)
{
    switch (notation) {
    case ColorNotation::hex:
        return ColorNotation::rgb;
    case ColorNotation::rgb:
        return ColorNotation::hsl;
    case ColorNotation::hsl:
        return ColorNotation::hex;
    }
    return ColorNotation::hex;
}

} // namespace

// Expects text without surrounding white space; convertColor trims it first. Lower-casing lets the
// readers compare against one spelling of "0x", "rgb", "hsl" and "deg".
std::optional<ParsedColor> parseColor(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), asciiLowercase);
    if (std::optional<ParsedColor> hex = parseHexColor(lower))
        return hex;
    if (lower.starts_with("rgb"))
        return parseRGB(lower);
    if (lower.starts_with("hsl"))
        return parseHSL(lower);
    return std::nullopt;
}

std::string convertColor(std::string_view text, std::optional<ColorNotation> target)
{
    const std::string_view trimmed = TextTransforms::trimmedText(text);
    const std::optional<ParsedColor> color = parseColor(trimmed);
    if (!color)
        throw TransformError::notApplicable("color.convert");
    switch (target.value_or(nextNotation(color->notation))) {
    case ColorNotation::hex:
        // The letter case is taken from the trimmed input, as parseColor lower-cases just its own
        // copy: "#FA0" with hex as target gives "#FFAA00".
        return hexString(*color, trimmed.find_first_of("ABCDEF") != std::string_view::npos);
    case ColorNotation::rgb:
        return rgbString(*color);
    case ColorNotation::hsl:
        return hslString(*color);
    }
    return {};
}

} // namespace tavlo::transforms
