// Trimming, case-insensitive equality and the display order of names, over the platform's text
// services.
#include "TavloStorage/UserText.h"

#include "Platform/Text/Collator.h"
#include "Platform/Text/Folding.h"
#include "Platform/Text/Trimming.h"

#include <cstdlib>
#include <string>

namespace tavlo::UserText {

namespace {

// The user's collation locale as the C library names it ("de_DE.UTF-8"), without its encoding and
// modifier; the root order for the C and POSIX locales.
std::string collationLocale()
{
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        std::string name(value);
        name = name.substr(0, name.find_first_of(".@"));
        if (name == "C" || name == "POSIX")
            return "";
        return name;
    }
    return "";
}

const Collator& userCollator()
{
    static const Collator collator(collationLocale());
    return collator;
}

} // namespace

std::string_view trimmed(std::string_view text)
{
    return tavlo::trimmed(text, TrimmedCharacters::whiteSpace);
}

bool equalIgnoringCase(std::string_view left, std::string_view right)
{
    FoldingOptions caseOnly{.caseInsensitive = true};
    return folded(left, caseOnly) == folded(right, caseOnly);
}

std::weak_ordering localizedStandardCompare(std::string_view left, std::string_view right)
{
    return userCollator().compare(left, right);
}

} // namespace tavlo::UserText
