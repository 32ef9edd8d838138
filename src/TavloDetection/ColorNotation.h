// Colours written in the usual notations, normalised to "#" and two upper-case hexadecimal digits
// per channel: red, green, blue and, when not opaque, alpha.
//
// The hexadecimal reading is complete. Until the other notations (names, rgb(), hsl(), oklch(),
// colour constructors) are built, `parse` reads none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::ColorNotation {

// The colour of a whole text of 3 to 160 bytes that is one colour notation; hexadecimal forms
// count only with `treatHexAsColor`.
std::optional<std::string> parse(std::string_view text, bool treatHexAsColor);

// The colour of 3, 4, 6 or 8 hexadecimal digits without the number sign (three or four digits
// stand for doubled digits; an alpha of FF is dropped). With `requireLetterAndDigit`, digits
// without both a decimal digit and a letter are no colour.
std::optional<std::string> hexColor(std::string_view digits, bool requireLetterAndDigit);

} // namespace tavlo::ColorNotation
