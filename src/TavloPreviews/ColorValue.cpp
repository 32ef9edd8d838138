/*
 * Reads a colour from text into four channels and writes it back in other notations. Parsing trims
 * and lowercases the text, tries it as hexadecimal digits and then as a function call; both routes
 * end in the same struct of channels plus notation. Hue, chroma and lightness are not stored: the
 * writers and the naming compute them from the channels on each call, so there is no shared state
 * and no order of calls to keep. Channels stay unrounded doubles until a writer turns them into
 * text. The conversions to and from OKLCH and to Display P3 pass through linear light, which is
 * why the decode and encode helpers frame their matrices.
 */
#include "TavloPreviews/ColorValue.h"

#include "Platform/Text/CLocaleNumber.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Hexadecimal.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/Text/Trimming.h"
#include "TavloDomain/HashCombiner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace tavlo {

namespace {

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

// Clamps to 0...1; a not-a-number becomes 0, so no NaN reaches a channel or a formatter.
double clampedUnit(double value)
{
    // The negated test is what catches a NaN: each comparison with NaN is false, so value < 0
    // would let it through, and std::min would then hand it back.
    if (!(value >= 0))
        return 0;
    return std::min(value, 1.0);
}

// A value that is not a finite number counts as 0 where nothing clamps it (hue, oklch chroma).
double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0;
}

// Undoes the sRGB transfer curve, giving linear light: 0.5 becomes about 0.214. The straight
// segment near black also takes negative input, so pow never gets a negative base.
double decodedChannel(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The inverse of decodedChannel. A NaN fails the comparison and comes out of pow as NaN, so
// callers clamp either before this call (rgbFromOKLCH) or after it (displayP3String).
double encodedChannel(double linear)
{
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// Halves away from zero.
long roundedWhole(double value)
{
    return std::lround(value);
}

// Takes 3, 4, 6 or 8 hexadecimal digits with at most one leading "#". Any other length or
// character gives none, which lets parse go on to the functional forms.
std::optional<ColorValue> parseHex(std::string_view text)
{
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
        return std::nullopt;
    std::vector<int> digits;
    for (const char character : text) {
        const int value = hexDigitValue(character);
        if (value < 0)
            return std::nullopt;
        digits.push_back(value);
        // The short form doubles each digit, so "abc" is read as "aabbcc" and its first channel is
        // 170 / 255. After the loop there are therefore exactly 6 or 8 digits.
        if (text.size() <= 4)
            digits.push_back(value);
    }
    // Joins two digits into a byte and scales it to 0...1. Pair 3 exists only when there are 8
    // digits, hence the size check before alpha is read; "#abcd" gets an alpha of 221 / 255.
    auto byte = [&](std::size_t pair) { return (digits[pair * 2] * 16 + digits[pair * 2 + 1]) / 255.0; };
    const double alpha = digits.size() == 8 ? byte(3) : 1.0;
    return ColorValue{TavloRGBA{byte(0), byte(1), byte(2), alpha}, ColorValue::Notation::hex};
}

// The number is kept as written and not yet scaled, so "50%" is 50 with the flag set. What a
// percentage is measured against depends on the function and the position, which parseFunctional
// decides.
struct Argument {
    double number;
    bool isPercent;
};

// "%", "d", "e", "g" and spaces come off both ends ("120deg", "50%"); what is left must be a C
// number from its first byte to its last, else the argument counts as 0. Percent is read from
// the argument as written.
Argument readArgument(std::string_view argument)
{
    // This is a set of characters, not a list of suffixes. "120deg" loses its three letters, while
    // "1turn" keeps its own and so counts as 0.
    static constexpr std::string_view unitCharacters = "%deg ";
    const bool isPercent = !argument.empty() && argument.back() == '%';
    const std::size_t first = argument.find_first_not_of(unitCharacters);
    if (first == std::string_view::npos)
        return Argument{0, isPercent};
    const std::size_t last = argument.find_last_not_of(unitCharacters);
    const std::optional<double> number = strictCLocaleDouble(argument.substr(first, last - first + 1));
    if (!number || std::isnan(*number))
        return Argument{0, isPercent};
    return Argument{*number, isPercent};
}

// Expects text already trimmed and lowercased, as the names are compared exactly. An unknown name,
// a missing bracket or fewer than three arguments gives none, whereas an argument that cannot be
// read counts as 0 and the colour still parses.
std::optional<ColorValue> parseFunctional(std::string_view text)
{
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos || text.empty() || text.back() != ')')
        return std::nullopt;
    const std::string_view name = trimmedWhiteSpace(text.substr(0, open));
    const std::string_view body = open + 1 <= text.size() - 1 ? text.substr(open + 1, text.size() - 1 - (open + 1)) : std::string_view{};
    // Commas, spaces and slashes separate alike, so "rgb(1, 2, 3)" and "rgb(1 2 3)" take the same
    // path. The fourth piece is alpha whether or not a slash stands before it, and pieces after
    // the fourth are ignored.
    const std::vector<std::string_view> pieces = nonEmptyPieces(body, ", /");
    if (pieces.size() < 3)
        return std::nullopt;
    std::vector<Argument> arguments;
    for (std::size_t index = 0; index < std::min<std::size_t>(pieces.size(), 4); ++index)
        arguments.push_back(readArgument(pieces[index]));

    double alpha = 1;
    // "50%" and "0.5" both give 0.5; a plain "50" clamps to 1.
    if (arguments.size() > 3)
        alpha = clampedUnit(arguments[3].isPercent ? arguments[3].number / 100 : arguments[3].number);

    ColorValue::RGB rgb;
    ColorValue::Notation notation;
    if (name == "rgb" || name == "rgba") {
        // A percentage is measured against 100 and a plain number against 255, argument by
        // argument: "50%" gives 0.5, "128" about 0.502 and "300" clamps to 1.
        auto channel = [](const Argument& argument) { return clampedUnit(argument.number / (argument.isPercent ? 100 : 255)); };
        rgb = {channel(arguments[0]), channel(arguments[1]), channel(arguments[2])};
        notation = ColorValue::Notation::rgb;
    } else if (name == "hsl" || name == "hsla") {
        // Saturation and lightness are divided by 100 with or without a percent sign, so "64" and
        // "64%" mean the same. The hue is left unclamped because rgbFromHSL wraps it.
        rgb = ColorValue::rgbFromHSL(finiteOrZero(arguments[0].number), clampedUnit(arguments[1].number / 100),
                                     clampedUnit(arguments[2].number / 100));
        notation = ColorValue::Notation::hsl;
    } else if (name == "oklch") {
        // Here the percent sign matters: "37.9%" is 0.379, but a plain "37.9" clamps to 1.
        const double lightness = clampedUnit(arguments[0].isPercent ? arguments[0].number / 100 : arguments[0].number);
        rgb = ColorValue::rgbFromOKLCH(lightness, finiteOrZero(arguments[1].number), finiteOrZero(arguments[2].number));
        notation = ColorValue::Notation::oklch;
    } else {
        return std::nullopt;
    }
    // Rounding in the HSL arithmetic can land a hair outside the range, so the channels are
    // clamped once more whichever branch made them.
    return ColorValue{TavloRGBA{clampedUnit(rgb.red), clampedUnit(rgb.green), clampedUnit(rgb.blue), clampedUnit(alpha)}, notation};
}

// " / " and alpha with two digits when the colour is translucent, else nothing.
std::string alphaPart(double alpha)
{
    if (alpha >= 1)
        return {};
    return " / " + ColorValue::formatNumber(alpha, 2);
}

// Rounds to the nearest byte, so 0.5 becomes 127.5, then 128 and "80". A channel read from a
// hexadecimal byte returns as that same byte. The buffer holds two digits and the terminating
// zero, and the mask keeps the number to two digits.
std::string twoHexDigits(double channel)
{
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(roundedWhole(channel * 255)) & 0xFF);
    return digits;
}

} // namespace

std::optional<ColorValue> ColorValue::parse(std::string_view text)
{
    const std::string prepared = lowercased(trimmedWhiteSpace(text));
    if (prepared.empty())
        return std::nullopt;
    // The order cannot misread a functional form, since its "(" is no hexadecimal digit.
    if (auto hex = parseHex(prepared))
        return hex;
    return parseFunctional(prepared);
}

// Expects saturation and lightness in 0...1 and takes a hue of any size. For 224, 0.64 and 0.33, h
// is 3.73, chroma 0.4224, x 0.1126 and offset 0.1188; sector 3 then gives about 0.119, 0.231 and
// 0.541.
ColorValue::RGB ColorValue::rgbFromHSL(double hue, double saturation, double lightness)
{
    // The inner fmod keeps the sign of a negative hue, and adding 360 before the outer one brings
    // it into range: -30 becomes 330 and h is 5.5. So h stays from 0 up to but not including 6,
    // and the switch below sees only sectors 0 to 5.
    const double h = std::fmod(std::fmod(finiteOrZero(hue), 360) + 360, 360) / 60;
    const double chroma = saturation * (1 - std::abs(2 * lightness - 1));
    const double x = chroma * (1 - std::abs(std::fmod(h, 2) - 1));
    // Lifts all three channels equally, so that the largest and the smallest average to the
    // lightness.
    const double offset = lightness - chroma / 2;
    RGB rgb{};
    switch (static_cast<int>(h)) {
    case 0:
        rgb = {chroma, x, 0};
        break;
    case 1:
        rgb = {x, chroma, 0};
        break;
    case 2:
        rgb = {0, chroma, x};
        break;
    case 3:
        rgb = {0, x, chroma};
        break;
    case 4:
        rgb = {x, 0, chroma};
        break;
    default:
        rgb = {chroma, 0, x};
        break;
    }
    return RGB{rgb.red + offset, rgb.green + offset, rgb.blue + offset};
}

ColorValue::HSL ColorValue::hslComponents(double red, double green, double blue)
{
    const double maximum = std::max({red, green, blue});
    const double minimum = std::min({red, green, blue});
    const double lightness = (maximum + minimum) / 2;
    const double delta = maximum - minimum;
    // Equal channels have no hue, and black and white would make the saturation divide zero by
    // zero, so greys leave here with hue and saturation 0.
    if (!(delta > 0))
        return HSL{0, 0, lightness};
    const double saturation = delta / (1 - std::abs(2 * lightness - 1));
    double hue;
    // Exact comparison works because maximum is a copy of one of the channels. A tie goes to the
    // earlier branch with the same result: for 1, 1, 0 both the red and the green formula give 60
    // degrees.
    if (red == maximum)
        hue = std::fmod((green - blue) / delta, 6);
    else if (green == maximum)
        hue = (blue - red) / delta + 2;
    else
        hue = (red - green) / delta + 4;
    hue *= 60;
    // Reds that lean to blue come out negative: 1, 0, 0.5 gives -30, which becomes 330.
    if (hue < 0)
        hue += 360;
    return HSL{hue, saturation, lightness};
}

// The Oklab matrices as Björn Ottosson published them, to ten digits.
ColorValue::OKLCH ColorValue::oklchComponents() const
{
    // The matrices hold for linear light only, so the channels are decoded first.
    const double r = decodedChannel(rgba.red);
    const double g = decodedChannel(rgba.green);
    const double b = decodedChannel(rgba.blue);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    const double lightness = 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s;
    const double labA = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
    const double labB = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
    // atan2 gives -180 to 180 degrees, and the negative half is moved up by 360. For a grey the
    // hue means nothing: the rounded matrix digits leave a tiny chroma whose angle is arbitrary,
    // so colorName looks at chroma before hue.
    double hue = std::atan2(labB, labA) * degreesPerRadian;
    if (hue < 0)
        hue += 360;
    return OKLCH{lightness, std::sqrt(labA * labA + labB * labB), hue};
}

// Runs oklchComponents backwards: polar to Cartesian, the second matrix, cubes in place of cube
// roots, then the matrix to linear sRGB.
ColorValue::RGB ColorValue::rgbFromOKLCH(double lightness, double chroma, double hue)
{
    const double labA = chroma * std::cos(hue / degreesPerRadian);
    const double labB = chroma * std::sin(hue / degreesPerRadian);
    const double l = std::pow(lightness + 0.3963377774 * labA + 0.2158037573 * labB, 3);
    const double m = std::pow(lightness - 0.1055613458 * labA - 0.0638541728 * labB, 3);
    const double s = std::pow(lightness - 0.0894841775 * labA - 1.2914855480 * labB, 3);
    const double red = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    const double green = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    const double blue = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
    // Colours outside sRGB are clipped channel by channel in linear light, before encoding, so
    // encodedChannel gets only 0...1 here.
    return RGB{encodedChannel(clampedUnit(red)), encodedChannel(clampedUnit(green)), encodedChannel(clampedUnit(blue))};
}

// to_chars ignores the locale, so the decimal separator is a point everywhere. The value must fit
// in 64 characters in fixed notation; the channels, percentages and degrees passed in this file
// are far shorter.
std::string ColorValue::formatNumber(double value, int fractionDigits)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, fractionDigits);
    std::string text(buffer, result.ptr);
    // Zeros may be dropped only behind a point: with no fraction digits "100" has to stay as it
    // is. "0.50" becomes "0.5", and "1.00" becomes "1." and then "1".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    // A small negative value rounds to "-0.000" and is stripped to "-0", hence the extra step to a
    // plain zero.
    if (text == "-0")
        return "0";
    return text;
}

std::string ColorValue::hexString() const
{
    std::string text = "#" + twoHexDigits(rgba.red) + twoHexDigits(rgba.green) + twoHexDigits(rgba.blue);
    if (rgba.alpha < 1)
        text += twoHexDigits(rgba.alpha);
    return text;
}

std::string ColorValue::rgbString() const
{
    return "rgb(" + std::to_string(roundedWhole(rgba.red * 255)) + " " + std::to_string(roundedWhole(rgba.green * 255)) + " "
        + std::to_string(roundedWhole(rgba.blue * 255)) + alphaPart(rgba.alpha) + ")";
}

// Whole numbers lose a little: 30 58 138 is written as "hsl(224 64% 33%)", which reads back as 30
// 59 138. A hue of 359.6 is written as 360, which wraps to 0 when read.
std::string ColorValue::hslString() const
{
    const HSL hsl = hslComponents(rgba.red, rgba.green, rgba.blue);
    return "hsl(" + std::to_string(roundedWhole(hsl.hue)) + " " + std::to_string(roundedWhole(hsl.saturation * 100)) + "% "
        + std::to_string(roundedWhole(hsl.lightness * 100)) + "%" + alphaPart(rgba.alpha) + ")";
}

// The percent sign has to stay with the lightness, because parse takes a number without one as
// already lying in 0...1.
std::string ColorValue::oklchString() const
{
    const OKLCH oklch = oklchComponents();
    return "oklch(" + formatNumber(oklch.lightness * 100, 1) + "% " + formatNumber(oklch.chroma, 3) + " " + formatNumber(oklch.hue, 1)
        + alphaPart(rgba.alpha) + ")";
}

std::string ColorValue::displayP3String() const
{
    const double r = decodedChannel(rgba.red);
    const double g = decodedChannel(rgba.green);
    const double b = decodedChannel(rgba.blue);
    // Display P3 uses the same transfer curve as sRGB, so encodedChannel serves here too. The
    // clamp is needed even for white, as the first row's factors add up to 1.0000001.
    auto channel = [](double linear) { return formatNumber(clampedUnit(encodedChannel(linear)), 3); };
    return "color(display-p3 " + channel(0.8224621 * r + 0.177538 * g) + " " + channel(0.0331941 * r + 0.9668058 * g) + " "
        + channel(0.0170827 * r + 0.0723974 * g + 0.9105199 * b) + alphaPart(rgba.alpha) + ")";
}

// Three digits are finer than a step of 1 / 255, so a channel that came from a byte can be
// recovered from the text.
std::string ColorValue::viewColorSource() const
{
    std::string text =
        "Color(red: " + formatNumber(rgba.red, 3) + ", green: " + formatNumber(rgba.green, 3) + ", blue: " + formatNumber(rgba.blue, 3);
    if (rgba.alpha < 1)
        text += ", opacity: " + formatNumber(rgba.alpha, 2);
    return text + ")";
}

// Low chroma is settled first as black, white or grey; only then do hue and lightness choose a
// family, and lightness and chroma a modifier. "#1E3A8A" has lightness 0.379, chroma 0.138 and hue
// 265.5, so it is a deep blue.
ColorName ColorValue::colorName() const
{
    const OKLCH oklch = oklchComponents();
    const double lightness = oklch.lightness;
    if (oklch.chroma < 0.035) {
        if (lightness < 0.25)
            return ColorName{ColorFamily::black, ColorModifier::none};
        if (lightness > 0.94)
            return ColorName{ColorFamily::white, ColorModifier::none};
        const ColorModifier modifier = lightness < 0.45 ? ColorModifier::deep
            : lightness > 0.78                          ? ColorModifier::light
                                                        : ColorModifier::none;
        return ColorName{ColorFamily::gray, modifier};
    }
    const double hue = oklch.hue;
    // The ranges include their lower bound and exclude the upper one, so neighbours neither
    // overlap nor leave a gap. 360 is included because adding 360 to a tiny negative hue can round
    // to it. Hues from 330 up to 350 reach the final else.
    ColorFamily family;
    if ((hue >= 0 && hue < 12) || (hue >= 350 && hue <= 360))
        family = ColorFamily::pink;
    else if (hue >= 12 && hue < 45)
        family = lightness > 0.78 ? ColorFamily::pink : ColorFamily::red;
    else if (hue >= 45 && hue < 85)
        family = lightness < 0.58 ? ColorFamily::brown : ColorFamily::orange;
    else if (hue >= 85 && hue < 118)
        family = ColorFamily::yellow;
    else if (hue >= 118 && hue < 175)
        family = ColorFamily::green;
    else if (hue >= 175 && hue < 225)
        family = ColorFamily::cyan;
    else if (hue >= 225 && hue < 272)
        family = ColorFamily::blue;
    else if (hue >= 272 && hue < 295)
        family = ColorFamily::indigo;
    else if (hue >= 295 && hue < 330)
        family = ColorFamily::purple;
    else
        family = ColorFamily::pink;

    ColorModifier modifier = ColorModifier::none;
    // Lightness is tested before chroma, so a dark dull colour is deep, not muted. Brown is exempt
    // from deep, and as it is chosen only below 0.58 it can never be light; it ends up muted or
    // plain.
    if (lightness < 0.45 && family != ColorFamily::brown)
        modifier = ColorModifier::deep;
    else if (lightness > 0.82)
        modifier = ColorModifier::light;
    else if (oklch.chroma < 0.07)
        modifier = ColorModifier::muted;
    return ColorName{family, modifier};
}

std::string_view rawValue(ColorValue::Notation notation)
{
    // Indexed by the enumerator's value, so the names must stay in the order of Notation.
    static constexpr std::array<std::string_view, 4> names{"Hex", "RGB", "HSL", "OKLCH"};
    return names[static_cast<std::size_t>(notation)];
}

// The match is exact, including case: "Hex" is found and "hex" is not. A new notation needs an
// entry in this list as well as in rawValue.
std::optional<ColorValue::Notation> notationNamed(std::string_view name)
{
    for (const auto notation :
         {ColorValue::Notation::hex, ColorValue::Notation::rgb, ColorValue::Notation::hsl, ColorValue::Notation::oklch})
        if (rawValue(notation) == name)
            return notation;
    return std::nullopt;
}

} // namespace tavlo

std::size_t std::hash<tavlo::ColorValue>::operator()(const tavlo::ColorValue& color) const noexcept
{
    tavlo::HashCombiner hash;
    // The notation is hashed because equality compares it too: the same channels written as hex
    // and as rgb are two different values.
    hash.add(color.rgba.red).add(color.rgba.green).add(color.rgba.blue).add(color.rgba.alpha).add(color.notation);
    return hash.value();
}
