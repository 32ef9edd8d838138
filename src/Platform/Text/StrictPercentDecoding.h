// Percent decoding that refuses what it cannot decode, for text whose meaning depends on every
// escape being right (links unwrapped from redirects, a "decode" the user asked for). The lenient
// form beside the URL type keeps bad escapes as written instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

// The text with each "%" and the two hexadecimal digits (either case) after it replaced by that
// byte; "+" stays "+". None when a "%" is not followed by two hexadecimal digits or the decoded
// bytes are not UTF-8.
std::optional<std::string> strictlyPercentDecoded(std::string_view text);

} // namespace tavlo
