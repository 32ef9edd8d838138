// The bodies of "escape.shell" and "escape.regex": a text made safe to stand as one shell word or
// as a literal inside a regular expression.
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

// The text unchanged when it is not empty and made only of the safe characters (ASCII letters and
// digits and "@%+=:,./-_"); otherwise wrapped in single quotes, each single quote inside written
// as '\''. The empty text becomes ''. A POSIX shell reads the result as exactly the text.
std::string shellEscaped(std::string_view text);

// The text with a backslash before every character an ICU pattern reads as an operator, so that
// the result as a pattern matches exactly the text.
std::string regexEscaped(std::string_view text);

} // namespace tavlo
