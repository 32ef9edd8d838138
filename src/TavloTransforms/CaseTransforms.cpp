// Case transforms over the text layer's character walk and locale case mapping. Whole texts are
// lower-cased in one call; single characters are upper-cased where a word or sentence starts,
// each distinct one once per call.
#include "TavloTransforms/CaseTransforms.h"

#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/CharacterClasses.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/LocaleCaseMapper.h"
#include "TavloTransforms/LineSplit.h"

#include <array>
#include <unordered_map>

namespace tavlo::CaseTransforms {

namespace {

// Letters that mark a text as Turkish. Letters such as ç, ö and ü are not among them; other
// languages share those, so a text with only these does not count as Turkish.
constexpr std::array<std::string_view, 6> turkishLetters{"ı", "İ", "ğ", "Ğ", "ş", "Ş"};

bool isApostrophe(std::string_view character)
{
    return character == "'" || character == "\u2019";
}

// Decoding sets end to where the first code point stops. For "e" followed by a combining accent it
// stops at 1 of 3 bytes, so the answer is false.
bool isSingleCodePoint(std::string_view character)
{
    std::size_t end = 0;
    decodeCodePoint(character, end);
    return end == character.size();
}

// Whether a character has case: a single code point with the Cased property, or one that upper-
// or lower-casing changes.
bool isCasedCharacter(std::string_view character)
{
    if (isSingleCodePoint(character))
        return isCased(firstCodePoint(character));
    return uppercased(character) != character || lowercased(character) != character;
}

// For several code points, being equal to the upper-cased form is not enough: a character without
// case, such as a joined emoji, equals it too, hence the second test.
bool isUppercaseCharacter(std::string_view character)
{
    if (isSingleCodePoint(character))
        return isUppercase(firstCodePoint(character));
    return uppercased(character) == character && isCasedCharacter(character);
}

bool isLowercaseCharacter(std::string_view character)
{
    if (isSingleCodePoint(character))
        return isLowercase(firstCodePoint(character));
    return lowercased(character) == character && isCasedCharacter(character);
}

// Upper-cases single characters under one locale, remembering each result for the length of one
// transform. The characters must outlive it.
class CharacterUppercaser {
public:
    explicit CharacterUppercaser(const LocaleCaseMapper& mapper) : mapper_(mapper) { }

    const std::string& operator()(std::string_view character)
    {
        // One lookup both finds and inserts. A new entry starts with an empty string, which is
        // filled below before anyone sees it. The returned reference survives later insertions, as
        // an unordered_map does not move its elements when it grows.
        auto [entry, added] = cache_.try_emplace(character);
        if (added)
            entry->second = mapper_.uppercased(character);
        return entry->second;
    }

private:
    const LocaleCaseMapper& mapper_;
    std::unordered_map<std::string_view, std::string> cache_;
};

// The word lower-cased, then its first character upper-cased.
std::string capitalized(std::string_view word, const LocaleCaseMapper& mapper)
{
    const std::string lower = mapper.lowercased(word);
    CharacterIterator characters(lower);
    const std::optional<std::string_view> first = characters.next();
    if (!first)
        return lower;
    // The cut uses the byte length of the lower-case character, because upper-casing can change
    // it: under Turkish rules "i" is one byte and "İ" two. "HTTP" becomes "http", then "Http".
    return mapper.uppercased(*first) + lower.substr(first->size());
}

} // namespace

// A requested locale wins without a look at the text. Otherwise a single Turkish letter anywhere
// is enough for "tr", which changes how i and ı are cased in the whole text.
std::string caseLocale(std::optional<std::string_view> requested, std::string_view text)
{
    if (requested)
        return std::string(*requested);
    for (const std::string_view letter : turkishLetters) {
        if (text.find(letter) != std::string_view::npos)
            return "tr";
    }
    return "";
}

// Upper-cases the first letter or digit after a break and leaves the rest lower-cased: "DON'T
// 'stop'" becomes "Don't 'Stop'". A digit uses up the word start, so "3RD" becomes "3rd".
std::string titleCased(std::string_view text, std::string_view locale)
{
    const LocaleCaseMapper mapper(locale);
    // The iterator, previous and the upper-caser's cache all hold views into this string, so it
    // must stay unchanged until the walk ends.
    const std::string lower = mapper.lowercased(text);
    CharacterUppercaser uppercase(mapper);
    std::string result;
    result.reserve(lower.size());
    bool wordStart = true;
    std::optional<std::string_view> previous;
    CharacterIterator characters(lower);
    while (const std::optional<std::string_view> character = characters.next()) {
        if (isLetterCharacter(*character) || isNumberCharacter(*character)) {
            result += wordStart ? std::string_view(uppercase(*character)) : *character;
            wordStart = false;
        } else {
            result += *character;
            // An apostrophe after a letter is inside a contraction; one after anything else opens
            // a quoted word.
            if (!isApostrophe(*character) || !previous || !isLetterCharacter(*previous))
                wordStart = true;
        }
        previous = character;
    }
    return result;
}

// A sentence end sets the flag and the next letter or digit clears it; spaces and quotes in
// between leave it set. "HELLO. 3 CATS! ok" becomes "Hello. 3 cats! Ok", and in "3.5 apples" the 5
// clears what the point had set.
std::string sentenceCased(std::string_view text, std::string_view locale)
{
    const LocaleCaseMapper mapper(locale);
    const std::string lower = mapper.lowercased(text);
    CharacterUppercaser uppercase(mapper);
    std::string result;
    result.reserve(lower.size());
    bool capitalize = true;
    CharacterIterator characters(lower);
    while (const std::optional<std::string_view> character = characters.next()) {
        if (capitalize && isLetterCharacter(*character)) {
            result += uppercase(*character);
            capitalize = false;
            continue;
        }
        result += *character;
        if (*character == "." || *character == "!" || *character == "?" || *character == "\u2026" || *character == "\n")
            capitalize = true;
        else if (isNumberCharacter(*character))
            capitalize = false;
    }
    return result;
}

// Splits at anything but letters and digits, and at case changes: "parseHTTPResponse2Go" gives
// parse, HTTP, Response2 and Go. Digits stay with the word before them.
std::vector<std::string> words(std::string_view line)
{
    std::vector<std::string_view> characters;
    CharacterIterator iterator(line);
    while (const std::optional<std::string_view> character = iterator.next())
        characters.push_back(*character);

    std::vector<std::string> found;
    std::string current;
    std::string_view last; // the current word's last character
    const auto endWord = [&] {
        if (!current.empty())
            found.push_back(std::move(current));
        // Moving leaves the string in an unspecified state, so it is cleared before the next word
        // is built in it.
        current.clear();
    };
    for (std::size_t index = 0; index < characters.size(); ++index) {
        const std::string_view character = characters[index];
        const bool beforeLetter = index + 1 < characters.size() && isLetterCharacter(characters[index + 1]);
        // An apostrophe between two letters is dropped without ending the word, so "don't" gives
        // "dont". Testing current first matters: last still holds the previous word's character
        // after a break.
        if (isApostrophe(character) && !current.empty() && isLetterCharacter(last) && beforeLetter)
            continue;
        if (!isLetterCharacter(character) && !isNumberCharacter(character)) {
            endWord();
            continue;
        }
        if (!current.empty() && isUppercaseCharacter(character)) {
            const bool hump = isLowercaseCharacter(last) || isNumberCharacter(last);
            // The last capital of a run belongs to the next word if a lower-case letter follows:
            // in "HTTPResponse" the break falls before the R.
            const bool acronymEnd =
                isUppercaseCharacter(last) && index + 1 < characters.size() && isLowercaseCharacter(characters[index + 1]);
            if (hump || acronymEnd)
                endWord();
        }
        current += character;
        last = character;
    }
    endWord();
    return found;
}

std::string identifier(std::string_view line, IdentifierStyle style, std::string_view locale)
{
    const std::vector<std::string> lineWords = words(line);
    // A line without words, such as "---" or a blank one, is returned as it is instead of
    // vanishing.
    if (lineWords.empty())
        return std::string(line);
    const LocaleCaseMapper mapper(locale);
    std::string result;
    for (std::size_t index = 0; index < lineWords.size(); ++index) {
        const std::string& word = lineWords[index];
        switch (style) {
        case IdentifierStyle::snake:
        case IdentifierStyle::kebab:
            if (index > 0)
                result += style == IdentifierStyle::snake ? '_' : '-';
            result += mapper.lowercased(word);
            break;
        case IdentifierStyle::constant:
            if (index > 0)
                result += '_';
            result += mapper.uppercased(word);
            break;
        // The first word stays lower-case and later ones are capitalized, acronyms included:
        // "parse HTTP response" becomes parseHttpResponse.
        case IdentifierStyle::camel:
            result += index == 0 ? mapper.lowercased(word) : capitalized(word, mapper);
            break;
        case IdentifierStyle::pascal:
            result += capitalized(word, mapper);
            break;
        }
    }
    return result;
}

std::string identifierLines(std::string_view text, IdentifierStyle style, std::optional<std::string_view> requested)
{
    // The locale comes from the whole text, not line by line, so a Turkish letter on one line
    // makes every line follow the same rules for i.
    const std::string locale = caseLocale(requested, text);
    const LineSplit split = splitLines(text);
    std::vector<std::string> converted;
    converted.reserve(split.lines.size());
    for (const std::string_view line : split.lines)
        converted.push_back(identifier(line, style, locale));
    return split.reassembled(converted);
}

} // namespace tavlo::CaseTransforms
