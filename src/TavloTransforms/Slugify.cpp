// The slug over the text layer's folding: transliterate, fold, then keep the word characters.
#include "TavloTransforms/Slugify.h"

#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/Folding.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavlo::TextTransforms {

namespace {

// Characters whose letters folding would keep (they carry no removable mark), spelled in ASCII.
constexpr std::array<std::pair<std::string_view, std::string_view>, 18> transliterations{{
    {"ı", "i"},
    {"İ", "i"},
    {"ß", "ss"},
    {"æ", "ae"},
    {"Æ", "ae"},
    {"œ", "oe"},
    {"Œ", "oe"},
    {"ø", "o"},
    {"Ø", "o"},
    {"đ", "d"},
    {"Đ", "d"},
    {"ð", "d"},
    {"Ð", "d"},
    {"ł", "l"},
    {"Ł", "l"},
    {"þ", "th"},
    {"Þ", "th"},
    {"&", " and "},
}};

// The table is matched against whole characters, each compared with the first half of an entry,
// and a character without an entry is copied as it is. A replacement may be longer than what it
// replaces ("&" becomes five bytes), so the reserved size is a starting point and not a limit.
std::string transliterated(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    CharacterIterator characters(text);
    while (const std::optional<std::string_view> character = characters.next()) {
        const auto* found =
            std::find_if(transliterations.begin(), transliterations.end(), [&](const auto& entry) { return entry.first == *character; });
        result += found == transliterations.end() ? *character : found->second;
    }
    return result;
}

// Below 0x80 only lower-case letters and digits pass, so the text must be lower-cased before it
// gets here: an "A" would count as a separator.
bool isSlugCharacter(char32_t codePoint)
{
    if (codePoint < 0x80)
        return (codePoint >= 'a' && codePoint <= 'z') || (codePoint >= '0' && codePoint <= '9');
    return isAlphabetic(codePoint);
}

} // namespace

std::string slugify(std::string_view text)
{
    // Transliteration has to come first, while the letters still stand as the table spells them.
    // Lower-casing comes last, so capitals that are left reach isSlugCharacter as small letters.
    const std::string folds =
        lowercased(folded(transliterated(text), FoldingOptions{.diacriticInsensitive = true, .widthInsensitive = true}));
    std::string slug;
    slug.reserve(folds.size());
    bool hyphenPending = false;
    for (std::size_t offset = 0; offset < folds.size();) {
        const std::size_t start = offset;
        // decodeCodePoint moves `offset` on, and `start` remembers where the code point began. A
        // failed decode stands as U+FFFD, which is not alphabetic and so acts as a separator.
        const char32_t codePoint = decodeCodePoint(folds, offset).value_or(U'\uFFFD');
        // A combining mark that survived folding is dropped without setting hyphenPending, so it
        // does not cut a word in two.
        if (isGraphemeExtend(codePoint))
            continue;
        if (!isSlugCharacter(codePoint)) {
            hyphenPending = true;
            continue;
        }
        // The hyphen is written only once another kept character follows. "Straße & Co." reaches
        // this loop as "strasse  and  co.": each double space gives one hyphen, and the final "."
        // leaves a pending one that is never written.
        if (hyphenPending && !slug.empty())
            slug += '-';
        slug.append(folds, start, offset - start);
        hyphenPending = false;
    }
    return slug;
}

} // namespace tavlo::TextTransforms
