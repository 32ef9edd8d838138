// The escapes of JSON string literals: the bodies of "escape.json" and "unescape.json", and how
// the JSON toolkit writes and reads keys.
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

// The text made fit to stand between the quotes of a JSON string, without adding quotes: the
// quote, the backslash and the control characters escaped ("\n", "\t", ... and "\u0001" for those
// without a short form), and U+2028 and U+2029 written "\u2028" and "\u2029" for JavaScript.
// Everything else, "/" and non-ASCII included, stays.
std::string escapeJSONString(std::string_view text);

// The text with its JSON escapes resolved; one pair of enclosing double quotes is removed first.
// Surrogate escapes combine into their character; a lone low surrogate gives U+FFFD and a lone
// high one is dropped. Throws TransformError::invalidInput with "Unfinished escape at the end",
// "Short \u escape", "Invalid \u escape: " and the four characters, or "Invalid escape \" and the
// character.
std::string unescapeJSONString(std::string_view text);

} // namespace tavlo
