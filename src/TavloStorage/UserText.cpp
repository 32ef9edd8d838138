// Trimming, case-insensitive equality and the display order of names, over the platform's text
// services.
#include "TavloStorage/UserText.h"

#include "Platform/Text/Collator.h"
#include "Platform/Text/Folding.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <cstdlib>
#include <string>

namespace tavlo::UserText {

namespace {

// The byte length of the UTF-8 sequence that this lead byte starts; 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The length of the white-space character that starts `text`, or 0 when it starts with anything
// else (firstCodePoint gives U+FFFD, which is no white space, for an ill-formed start).
std::size_t leadingBlankLength(std::string_view text)
{
    if (text.empty() || !isWhiteSpace(firstCodePoint(text)))
        return 0;
    return sequenceLength(static_cast<unsigned char>(text.front()));
}

// The length of the white-space character that ends `text`, or 0.
std::size_t trailingBlankLength(std::string_view text)
{
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 4) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            break;
    }
    std::string_view last = text.substr(start);
    if (last.empty() || sequenceLength(static_cast<unsigned char>(last.front())) != last.size())
        return 0;
    return isWhiteSpace(firstCodePoint(last)) ? last.size() : 0;
}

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
    while (std::size_t length = leadingBlankLength(text))
        text.remove_prefix(length);
    while (std::size_t length = trailingBlankLength(text))
        text.remove_suffix(length);
    return text;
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
