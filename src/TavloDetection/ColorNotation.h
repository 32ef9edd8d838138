// Colours written in the usual notations, normalised to "#" and two upper-case hexadecimal digits
// per channel: red, green, blue and, when not opaque, alpha.
//
// A whole text of 3 to 160 bytes is read as hexadecimal digits (with a "#", or six or eight
// digits holding both a letter and a decimal digit without one), a CSS colour name, rgb(),
// rgba(), hsl(), hsla(), oklch(), or a colour constructor of source code (Color, UIColor, NSColor,
// CGColor, CIColor, #colorLiteral, with "red:", "green:", "blue:" and "alpha:" or "opacity:"
// labels). Numbers read as the C library reads them in the C locale, the whole piece or nothing.
// A notation whose values cannot make a colour (out of range, infinite, not a number) gives none.
//
// The transforms have a colour notation of their own, with other rules; this one is the
// detector's.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::detection::ColorNotation {

// The colour of a whole text that is one colour notation; hexadecimal forms count only with
// `treatHexAsColor`.
std::optional<std::string> parse(std::string_view text, bool treatHexAsColor);

// The colour of 3, 4, 6 or 8 hexadecimal digits without the number sign (three or four digits
// stand for doubled digits; an alpha of FF is dropped). With `requireLetterAndDigit`, digits
// without both a decimal digit and a letter are no colour.
std::optional<std::string> hexColor(std::string_view digits, bool requireLetterAndDigit);

// The 148 colour names of CSS in lower case (gray and grey spellings both, rebeccapurple, no
// transparent or currentcolor), each with its canonical form.
const std::map<std::string, std::string, std::less<>>& namedColors();

} // namespace tavlo::detection::ColorNotation
