// Lists of patterns the user types into Settings (window titles and copied text to ignore, text
// never treated as sensitive): each one a regular expression, or plain text where it is none.
//
// A pattern is trimmed of blanks (not line ends); an empty one is passed over. One that compiles as
// a regular expression is searched for anywhere in the text, ignoring case, within the time limit
// for users' patterns; a search that runs out of time counts as no match. One that does not compile
// is looked for as plain text, ignoring case and diacritics, without a locale. Patterns are
// compiled anew at every call: the lists are short and change while the application runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavlo::UserPatterns {

// Whether the text matches any of the patterns, tried in order.
bool matchesAny(std::string_view text, const std::vector<std::string>& patterns);

} // namespace tavlo::UserPatterns
