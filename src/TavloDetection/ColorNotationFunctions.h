// The functional notations of colours and the readings they share, behind the colour parser.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::detection::ColorNotation {

// "#" and each channel, clamped to 0...255, as two upper-case hexadecimal digits.
std::string hexString(const std::vector<int>& channels);

// From unit values: each becomes a byte (0 at or below 0, else the value up to 1 times 255,
// halves rounded away from zero); the alpha byte is written only when it is below 255.
std::string hexString(double red, double green, double blue, double alpha);

// The arguments of rgb(), hsl() and oklch(): the pieces between commas, spaces, "/" and tabs.
std::vector<std::string_view> arguments(std::string_view text);

// A piece ending in "%" as that share of `scale`; any other piece as the plain number.
std::optional<double> component(std::string_view piece, double scale);

// The colours of the functional notations, from the text between their parentheses.
std::optional<std::string> rgb(std::string_view arguments);
std::optional<std::string> hsl(std::string_view arguments);
std::optional<std::string> oklch(std::string_view arguments);

} // namespace tavlo::detection::ColorNotation
