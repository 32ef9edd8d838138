// rgb(), hsl() and oklch(), and the number and byte conversions they share with the constructors.
#include "TavloDetection/ColorNotationFunctions.h"

#include "Platform/Text/CLocaleNumber.h"
#include "Platform/Text/TextPieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace tavlo::detection::ColorNotation {

namespace {

// Turns the text between the parentheses of rgb(), hsl() and oklch() into a hexadecimal colour.
// Each function splits its arguments, reads and checks them, converts them to channels from 0 to 1
// and passes those to hexString. The checks must come first, because the later steps clamp and
// would turn a bad value into a plausible colour.
constexpr double oklchFullChroma = 0.4; // the chroma of 100 %

bool isUnit(double value)
{
    return value >= 0 && value <= 1; // false for not-a-number
}

int unitByte(double value)
{
    // Converting not-a-number to int is undefined, and the negated comparison catches it where
    // `value <= 0` would not.
    if (!(value > 0)) // not-a-number included
        return 0;
    // Capping at 1 before the cast keeps the result within a byte, even for infinity. A value of
    // 0.5 gives 127.5, which rounds to 128, or 80 in hexadecimal.
    return static_cast<int>(std::round(std::min(value, 1.0) * 255));
}

// An angle in degrees, "deg" allowed after it; only a finite angle can be turned into a colour.
std::optional<double> hue(std::string_view piece)
{
    // Only lower case is looked for, since parse lowercases the text first. Other units stay in
    // the piece and make the number fail.
    if (piece.ends_with("deg"))
        piece.remove_suffix(3);
    const std::optional<double> degrees = strictCLocaleDouble(piece);
    if (!degrees || !std::isfinite(*degrees))
        return std::nullopt;
    return degrees;
}

// 1 without a fourth argument; else the fourth as a unit value or a percentage.
std::optional<double> alpha(const std::vector<std::string_view>& pieces)
{
    // The callers have already made sure of three or four pieces, so pieces[3] exists past this
    // line.
    if (pieces.size() == 3)
        return 1.0;
    const std::optional<double> value = component(pieces[3], 1);
    if (!value || !isUnit(*value))
        return std::nullopt;
    return value;
}

double sRGBTransfer(double linear)
{
    // Colours outside sRGB are cut off channel by channel here. Not-a-number would pass through
    // clamp, so oklch rules it out beforehand.
    const double clamped = std::clamp(linear, 0.0, 1.0);
    return clamped <= 0.0031308 ? clamped * 12.92 : 1.055 * std::pow(clamped, 1 / 2.4) - 0.055;
}

} // namespace

std::string hexString(const std::vector<int>& channels)
{
    std::string text = "#";
    for (int channel : channels) {
        char pair[3];
        // The clamp guarantees two digits, which with the terminator exactly fill the buffer.
        std::snprintf(pair, sizeof pair, "%02X", std::clamp(channel, 0, 255));
        text += pair;
    }
    return text;
}

std::string hexString(double red, double green, double blue, double alpha)
{
    std::vector<int> channels{unitByte(red), unitByte(green), unitByte(blue)};
    // Opacity is judged after rounding: 0.999 gives byte 255 and counts as opaque, while 0.5
    // appends 80.
    if (const int alphaByte = unitByte(alpha); alphaByte <= 254)
        channels.push_back(alphaByte);
    return hexString(channels);
}

std::vector<std::string_view> arguments(std::string_view text)
{
    // All separators count alike, so "255, 0, 0, 0.5" and "255 0 0 / 50%" both give four pieces.
    return nonEmptyPieces(text, ", /\t");
}

std::optional<double> component(std::string_view piece, double scale)
{
    // Only percentages are scaled: with a scale of 255, "50%" gives 127.5 but "0.5" stays 0.5.
    if (!piece.ends_with('%'))
        return strictCLocaleDouble(piece);
    const std::optional<double> percent = strictCLocaleDouble(piece.substr(0, piece.size() - 1));
    if (!percent)
        return std::nullopt;
    return *percent / 100 * scale;
}

std::optional<std::string> rgb(std::string_view text)
{
    const std::vector<std::string_view> pieces = arguments(text);
    if (pieces.size() != 3 && pieces.size() != 4)
        return std::nullopt;
    std::array<double, 3> channels{};
    for (std::size_t index = 0; index < channels.size(); ++index) {
        const std::optional<double> value = component(pieces[index], 255);
        // Written as a negated range so that not-a-number is refused too.
        if (!value || !(*value >= 0 && *value <= 255))
            return std::nullopt;
        channels[index] = *value;
    }
    const std::optional<double> opacity = alpha(pieces);
    if (!opacity)
        return std::nullopt;
    return hexString(channels[0] / 255, channels[1] / 255, channels[2] / 255, *opacity);
}

std::optional<std::string> hsl(std::string_view text)
{
    const std::vector<std::string_view> pieces = arguments(text);
    if (pieces.size() != 3 && pieces.size() != 4)
        return std::nullopt;
    const std::optional<double> degrees = hue(pieces[0]);
    const std::optional<double> saturation = component(pieces[1], 1);
    const std::optional<double> lightness = component(pieces[2], 1);
    const std::optional<double> opacity = alpha(pieces);
    if (!degrees || !saturation || !isUnit(*saturation) || !lightness || !isUnit(*lightness) || !opacity)
        return std::nullopt;

    // fmod keeps the sign of its input, so 360 is added before the second one. An angle of -30
    // becomes 330, and h becomes 5.5.
    const double h = std::fmod(std::fmod(*degrees, 360) + 360, 360) / 60;
    // For hsl(120, 100%, 50%) chroma is 1, h is 2, and x and m are 0, so the third sector gives
    // #00FF00.
    const double chroma = (1 - std::abs(2 * *lightness - 1)) * *saturation;
    const double x = chroma * (1 - std::abs(std::fmod(h, 2) - 1));
    const double m = *lightness - chroma / 2;
    const std::array<std::array<double, 3>, 6> sectors{{
        {chroma, x, 0},
        {x, chroma, 0},
        {0, chroma, x},
        {0, x, chroma},
        {x, 0, chroma},
        {chroma, 0, x},
    }};
    // The cap keeps the index inside the array should the division round up to 6.
    const auto& [red, green, blue] = sectors[std::min<std::size_t>(static_cast<std::size_t>(h), 5)];
    return hexString(red + m, green + m, blue + m, *opacity);
}

std::optional<std::string> oklch(std::string_view text)
{
    const std::vector<std::string_view> pieces = arguments(text);
    if (pieces.size() != 3 && pieces.size() != 4)
        return std::nullopt;
    const std::optional<double> lightness = component(pieces[0], 1);
    const std::optional<double> chroma = component(pieces[1], oklchFullChroma);
    const std::optional<double> degrees = hue(pieces[2]);
    const std::optional<double> opacity = alpha(pieces);
    if (!lightness || !isUnit(*lightness) || !chroma || !(*chroma >= 0) || !std::isfinite(*chroma) || !degrees || !opacity)
        return std::nullopt;

    // Hue and chroma are polar coordinates; a and b are the Cartesian ones that the OKLab matrices
    // need.
    const double radians = *degrees * std::numbers::pi / 180;
    const double a = *chroma * std::cos(radians);
    const double b = *chroma * std::sin(radians);
    // Cubing undoes OKLab's cube root, and the next matrix leads to linear sRGB. Without chroma, a
    // lightness of 0.5 gives 0.125 in every channel, which the transfer curve turns into #636363.
    const double l = std::pow(*lightness + 0.3963377774 * a + 0.2158037573 * b, 3);
    const double m = std::pow(*lightness - 0.1055613458 * a - 0.0638541728 * b, 3);
    const double s = std::pow(*lightness - 0.0894841775 * a - 1.2914855480 * b, 3);
    const double red = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    const double green = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    const double blue = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
    // A chroma too large for a double's range cancels to not-a-number: no colour.
    if (std::isnan(red) || std::isnan(green) || std::isnan(blue))
        return std::nullopt;
    return hexString(sRGBTransfer(red), sRGBTransfer(green), sRGBTransfer(blue), *opacity);
}

} // namespace tavlo::detection::ColorNotation
