// Quotation marks over the text layer's character walk.
#include "TavloTransforms/QuoteTransforms.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/CharacterClasses.h"
#include "Platform/Text/Characters.h"

#include <algorithm>
#include <array>

namespace tavlo::QuoteTransforms {

namespace {

// Each style lists the double pair before the single pair, opening mark first. U+201C closes in
// this style but opens in the English one, so a mark's role depends on the style.
constexpr Style lowNine{"\u201E", "\u201C", "\u201A", "\u2018"};
constexpr Style guillemets{"\u00AB", "\u00BB", "\u2039", "\u203A"};
constexpr Style english{"\u201C", "\u201D", "\u2018", "\u2019"};

// The codes must be lower case and without a region, as languageCode delivers them. A language in
// neither list gets the English marks.
constexpr std::array<std::string_view, 11> lowNineLanguages{"de", "cs", "sk", "sl", "hr", "et", "lt", "lv", "bg", "is", "ka"};
constexpr std::array<std::string_view, 13> guillemetLanguages{"fr", "ru", "uk", "be", "es", "it", "pt", "nb", "no", "el", "ca", "hy", "fa"};

// The characters after which a quotation mark opens, besides white space.
constexpr std::array<std::string_view, 14> openers{"(", "[",      "{",      "<",      "-",      "\u2013", "\u2014",
                                                   "/", "\u201C", "\u2018", "\u201E", "\u201A", "\u00AB", "\u2039"};

constexpr std::array<std::string_view, 10> doubleMarks{"\u201C", "\u201D", "\u201E", "\u201F", "\u2033",
                                                       "\u00AB", "\u00BB", "\u301D", "\u301E", "\uFF02"};
constexpr std::array<std::string_view, 8> singleMarks{"\u2018", "\u2019", "\u201A", "\u201B", "\u2032", "\u2039", "\u203A", "\uFF07"};

template <std::size_t size> bool isAmong(const std::array<std::string_view, size>& list, std::string_view value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string languageCode(std::string_view locale)
{
    // Cuts region and variant off: "pt-BR" gives "pt" and "ca@valencia" gives "ca". Without a
    // separator the position is npos and the whole locale is taken.
    std::string code(locale.substr(0, locale.find_first_of("_-@")));
    std::transform(code.begin(), code.end(), code.begin(), asciiLowercase);
    return code;
}

// No previous character means the start of the text, where a mark opens.
bool opensAfter(std::optional<std::string_view> previous)
{
    return !previous || isWhiteSpaceCharacter(*previous) || isAmong(openers, *previous);
}

} // namespace

Style style(std::optional<std::string_view> locale)
{
    if (!locale)
        return english;
    const std::string code = languageCode(*locale);
    if (isAmong(lowNineLanguages, code))
        return lowNine;
    if (isAmong(guillemetLanguages, code))
        return guillemets;
    return english;
}

std::string smartQuotes(std::string_view text, std::optional<std::string_view> locale)
{
    const Style marks = style(locale);
    std::string result;
    // A straight quote is one byte and its replacement two or three. The extra eighth is only an
    // estimate; the string still grows when it is not enough.
    result.reserve(text.size() + text.size() / 8);
    std::optional<std::string_view> previous;
    CharacterIterator characters(text);
    // The character before a quote decides its direction: in `say "hi"` the first follows a space
    // and opens, the second follows "i" and closes.
    while (const std::optional<std::string_view> character = characters.next()) {
        if (*character == "\"")
            result += opensAfter(previous) ? marks.doubleOpen : marks.doubleClose;
        else if (*character != "'")
            result += *character;
        else if (previous && (isLetterCharacter(*previous) || isNumberCharacter(*previous)))
            result += "\u2019";
        else
            result += opensAfter(previous) ? marks.singleOpen : marks.singleClose;
        // Keeps the character as it was read, not the mark written in its place.
        previous = character;
    }
    return result;
}

std::string straightQuotes(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    CharacterIterator characters(text);
    // Walking by whole characters lets the multi-byte marks be compared in one piece. Every
    // replacement is shorter than its mark, so the reserved size is enough.
    while (const std::optional<std::string_view> character = characters.next()) {
        if (isAmong(doubleMarks, *character))
            result += '"';
        else if (isAmong(singleMarks, *character))
            result += '\'';
        else
            result += *character;
    }
    return result;
}

} // namespace tavlo::QuoteTransforms
