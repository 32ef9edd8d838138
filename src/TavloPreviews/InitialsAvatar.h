// A round avatar of a name's or an address's initials: the first letters of the first two words
// of the part before "@" (words split at ".", "-", "_", "+" and spaces; words that start with a
// digit or a symbol skipped), upper-cased by the locale, or "@" when no word starts with a letter.
// Always in the rose type colour; the letters keep their text style at every size. Hidden from
// accessibility.
#pragma once

#include "Platform/UI/View.h"

#include <string>
#include <string_view>

namespace tavlo {

class Locale;

struct InitialsAvatar {
    std::string text;
    double size = 44;

    static std::string initials(std::string_view text, const Locale& locale);

    ui::View body(ui::Context& context) const;

    bool operator==(const InitialsAvatar&) const = default;
};

} // namespace tavlo
