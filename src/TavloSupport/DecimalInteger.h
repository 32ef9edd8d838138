// Reading a signed 64-bit integer written in plain decimal, as stored texts write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavlo {

// The value of an optional "+" or "-" followed by one or more ASCII digits and nothing else (no
// spaces, no grouping, no second sign); none for any other text and for a value outside 64 bits,
// which is found while the digits are read, so "9223372036854775808" fails rather than wrapping.
std::optional<std::int64_t> decimalInteger(std::string_view text);

} // namespace tavlo
