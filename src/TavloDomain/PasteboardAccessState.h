// Whether the desktop lets the program read the pasteboard: always (`allowed`), not decided yet
// (`notYetAsked`), only after asking the user (`ask`), never (`denied`), or a setting the program
// does not know (`unknown`). It has no raw values; where it goes into a text (a ledger detail, a
// diagnostic line) it is written as its case name.
#pragma once

#include <string_view>

namespace tavlo {

enum class PasteboardAccessState {
    allowed,
    notYetAsked,
    ask,
    denied,
    unknown,
};

// "allowed", "notYetAsked", "ask", "denied" or "unknown".
std::string_view caseName(PasteboardAccessState state);

} // namespace tavlo
