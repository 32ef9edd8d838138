// The body of "color.convert": one colour written in hexadecimal ("#ff8000", "ff8000", "0xff8000",
// "#f80", with an optional alpha digit pair), as rgb()/rgba() or as hsl()/hsla(), rewritten in one
// chosen notation.
//
// The result is a single line holding the colour alone. Channels, saturation, lightness and alpha
// are clamped to 0...1 and the hue brought into 0...360 by its remainder; a value that is not a
// finite number (written "nan" or "inf", or too large for a double) makes the text no colour.
// Numbers are read as strtod reads them in the C locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::transforms {

enum class ColorNotation { hex, rgb, hsl };

struct ParsedColor {
    double red;
    double green;
    double blue;
    double alpha;
    // The notation the text was written in.
    ColorNotation notation;
};

// The colour of the whole text (in any letter case), or none.
std::optional<ParsedColor> parseColor(std::string_view text);

// The text, trimmed of white space, written in the target notation; without a target, in the
// notation after the source's in the cycle hex → rgb → hsl → hex. Hexadecimal output is in capitals
// when the text holds any of A to F. Throws TransformError::notApplicable("color.convert") when the
// text is no colour.
std::string convertColor(std::string_view text, std::optional<ColorNotation> target);

} // namespace tavlo::transforms
