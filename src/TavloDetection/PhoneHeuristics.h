// Whether a whole short copied text is one telephone number, written with the usual grouping
// characters and optionally after a label ("tel:", "Telefon:"), reduced to its digits with a "+"
// in front when it was written with one. Numbers inside longer text are the data detector's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::PhoneHeuristics {

// A telephone number has at least this many digits, wherever it is found.
inline constexpr std::size_t fewestDigits = 7;

// The number a whole text of 7 to 32 bytes is.
std::optional<std::string> phoneNumber(std::string_view text);

} // namespace tavlo::PhoneHeuristics
