// Addresses in the order of their tests: size, lines, punctuation, a number, words, a street word,
// then an address's layout or, on one plain line, a number word or postal code.
#include "TavloDetection/AddressHeuristics.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/CharacterClasses.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloDetection/CharacterWalk.h"
#include "TavloDetection/LineBreaks.h"
#include "TavloDetection/WordFolding.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace tavlo::AddressHeuristics {

namespace {

using WordSet = std::unordered_set<std::string_view>;

// The two length limits count bytes of the untrimmed text, so blank margins and the extra bytes of
// letters such as "ş" count towards them. The word lengths further down count characters instead.
constexpr std::size_t minimumTextLength = 10;
constexpr std::size_t maximumTextLength = 300;
constexpr std::size_t maximumLines = 6;
constexpr std::size_t minimumWords = 3;
constexpr std::size_t maximumWords = 30;
constexpr std::size_t longSentenceWords = 12;
// Turkish street words of up to this many characters need a capital to count.
constexpr std::size_t shortTurkishStreetWord = 4;
constexpr std::size_t longestGermanHouseNumber = 4;
// Characters a German word must have in front of its suffix, so a bare "Ring" or "Weg" is no
// street name.
constexpr std::size_t shortestGermanStreetName = 3;

// Looked up with folded words, so a new entry must be spelled the way foldedWord leaves it; the
// same holds for the English words, the German suffixes and the number words.
const WordSet& turkishStreetWords()
{
    static const WordSet words{"mah", "mahallesi", "mh",  "cad",  "caddesi",   "cd",  "sok",    "sokak", "sokaği",
                               "sk",  "bulvari",   "blv", "bulv", "apartmani", "apt", "sitesi", "köyü",  "meydani"};
    return words;
}

const WordSet& englishStreetWords()
{
    static const WordSet words{"street",   "st",      "road",    "rd",     "avenue", "ave",       "lane", "ln",      "drive",
                               "dr",       "way",     "close",   "place",  "pl",     "square",    "sq",   "court",   "ct",
                               "crescent", "gardens", "terrace", "row",    "mews",   "boulevard", "blvd", "parkway", "pkwy",
                               "highway",  "hwy",     "loop",    "circle", "cir",    "trail",     "plaza"};
    return words;
}

// Tried in this order: the first that ends a long enough word decides.
constexpr std::array<std::string_view, 10> germanStreetSuffixes{"straße", "strasse", "str",  "weg",  "platz",
                                                                "allee",  "gasse",   "damm", "ring", "ufer"};

// Compared with the words as they were copied, not folded, so "CA" counts and "ca" does not.
const WordSet& usStateCodes()
{
    static const WordSet codes{"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
                               "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND",
                               "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "DC"};
    return codes;
}

constexpr std::array<std::string_view, 4> turkishNumberWords{"no", "kat", "daire", "d"};

bool isNumberCharacter(std::string_view character)
{
    return hasNumericType(firstCodePoint(character));
}

bool isUppercaseCharacter(std::string_view character)
{
    return isUppercase(firstCodePoint(character));
}

bool beginsWithUppercase(std::string_view word)
{
    // The emptiness test must come first: the walk over an empty word yields no character, and
    // value() would throw.
    return !word.empty() && isUppercaseCharacter(CharacterWalk(word).next().value());
}

bool beginsWithNumber(std::string_view word)
{
    return !word.empty() && isNumberCharacter(CharacterWalk(word).next().value());
}

bool hasNumber(std::string_view text)
{
    CharacterWalk walk(text);
    while (std::optional<std::string_view> character = walk.next()) {
        if (isNumberCharacter(*character))
            return true;
    }
    return false;
}

// Needs a capitalised word with a known suffix and, right after it, a short house number.
// "Lindenweg 12a" passes: nine characters are at least 3 + 3 for "weg", and "12a" begins with a
// number and has three characters, within the limit of four.
bool isGermanStreet(const std::vector<std::string>& words, const std::vector<std::string>& lowered, std::size_t index)
{
    const std::string& word = lowered[index];
    for (std::string_view suffix : germanStreetSuffixes) {
        // A suffix that matches a word too short for it is passed over, and the later suffixes are
        // still tried.
        if (!word.ends_with(suffix) || characterLength(word) < characterLength(suffix) + shortestGermanStreetName)
            continue;
        // Returns either way, so once a suffix fits, a missing house number rejects the word. The
        // index test guards the read of the next word at the end of the text.
        return beginsWithUppercase(words[index]) && index + 1 < words.size() && beginsWithNumber(words[index + 1])
            && characterLength(words[index + 1]) <= longestGermanHouseNumber;
    }
    return false;
}

bool isFiveDigitCode(std::string_view word)
{
    // Five bytes that are all ASCII digits are five characters, so no character walk is needed.
    return word.size() == 5 && std::ranges::all_of(word, ASCIIBytes::isDigit);
}

// The second half of a British postcode: a digit and two capitals ("2AA").
bool isInwardCode(std::string_view word)
{
    // The length test comes first because front() needs a non-empty word.
    if (characterLength(word) != 3 || !ASCIIBytes::isDigit(word.front()))
        return false;
    CharacterWalk walk(word.substr(1));
    for (int letter = 0; letter < 2; ++letter) {
        const std::optional<std::string_view> character = walk.next();
        if (!character || !isLetterCharacter(*character) || !isUppercaseCharacter(*character))
            return false;
    }
    return true;
}

} // namespace

// Separators are dropped and split words, so "No:5" gives "No" and "5", while "12a" stays one
// word. The later tests that look at neighbouring words rely on this.
std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> found;
    std::string word;
    CharacterWalk walk(text);
    while (std::optional<std::string_view> character = walk.next()) {
        if (isLetterCharacter(*character) || isNumberCharacter(*character)) {
            word += *character;
        } else if (!word.empty()) {
            found.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is emptied before the next word
            // is gathered.
            word.clear();
        }
    }
    // A word that runs to the end of the text has no separator after it to store it.
    if (!word.empty())
        found.push_back(std::move(word));
    return found;
}

// Both lists must have the same length and order, since one index reads both: the folded word is
// looked up, the copied one is tested for capitals.
bool hasStreetWord(const std::vector<std::string>& words, const std::vector<std::string>& lowered)
{
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string& word = lowered[index];
        // "caddesi" counts in any case because it is longer than four characters; "cad" counts
        // only when copied as "Cad" or "CAD".
        if (turkishStreetWords().contains(word) && (characterLength(word) > shortTurkishStreetWord || beginsWithUppercase(words[index])))
            return true;
        // An English word needs a number somewhere before it and a capitalised word directly
        // before it: "5 High Street" passes at index 2, "the high street" does not. Index 2 is the
        // first with room for both.
        if (index >= 2 && englishStreetWords().contains(word)
            && std::any_of(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(index), beginsWithNumber)
            && beginsWithUppercase(words[index - 1]))
            return true;
        if (isGermanStreet(words, lowered, index))
            return true;
    }
    return false;
}

// Only the first slash is judged. In "12/A" the character before it is a digit, so a flat number
// does not pass as a city; spaces around the slash are allowed.
bool hasCitySlash(std::string_view text)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return false;
    const std::string_view before = trimmedWhiteSpace(text.substr(0, slash));
    const std::string_view after = trimmedWhiteSpace(text.substr(slash + 1));
    std::optional<std::string_view> last;
    CharacterWalk walk(before);
    // The walk only goes forward, so it runs to the end to find the last whole character, which
    // may be several bytes long.
    while (std::optional<std::string_view> character = walk.next())
        last = character;
    return last && isLetterCharacter(*last) && beginsWithUppercase(after);
}

// Pairs each word with the next; writing the bound as index + 1 keeps an empty list from
// underflowing. "Kat: 3" matches because the colon is already gone.
bool hasNumberWord(const std::vector<std::string>& lowered)
{
    for (std::size_t index = 0; index + 1 < lowered.size(); ++index) {
        if (std::ranges::find(turkishNumberWords, lowered[index]) != turkishNumberWords.end() && beginsWithNumber(lowered[index + 1]))
            return true;
    }
    return false;
}

bool hasPostalCode(const std::vector<std::string>& words)
{
    for (std::size_t index = 0; index < words.size(); ++index) {
        const bool hasNext = index + 1 < words.size();
        // Five digits alone prove nothing, so a neighbour must support them: a state code before,
        // or a capitalised word after. The first and last words skip the neighbour they lack.
        if (isFiveDigitCode(words[index])
            && ((index > 0 && usStateCodes().contains(words[index - 1])) || (hasNext && beginsWithUppercase(words[index + 1]))))
            return true;
        if (hasNext && isOutwardCode(words[index]) && isInwardCode(words[index + 1]))
            return true;
    }
    return false;
}

// Only ASCII capitals and digits get past the first test, so bytes equal characters here. One or
// two letters must lead and a digit follow: "SW1A" stops at letters 2 before "1", while "ABC1" has
// three letters and "AB" has no digit, so both fail.
bool isOutwardCode(std::string_view word)
{
    if (word.size() < 2 || word.size() > 4
        || !std::ranges::all_of(word, [](char byte) { return ASCIIBytes::isUppercase(byte) || ASCIIBytes::isDigit(byte); }))
        return false;
    std::size_t letters = 0;
    while (letters < word.size() && ASCIIBytes::isUppercase(word[letters]))
        ++letters;
    return (letters == 1 || letters == 2) && letters < word.size() && ASCIIBytes::isDigit(word[letters]);
}

// Runs the cheap size and punctuation tests before splitting and folding words; the first test
// that fails ends it with no address.
std::optional<std::string> address(std::string_view text)
{
    if (text.size() < minimumTextLength || text.size() > maximumTextLength)
        return std::nullopt;
    std::vector<std::string_view> lines;
    // Lines of white space alone are dropped here, so they count neither towards the line limit
    // nor in the joined result. The kept lines are views into the text.
    for (std::string_view line : nonEmptyLines(text)) {
        line = trimmedWhiteSpace(line);
        if (!line.empty())
            lines.push_back(line);
    }
    if (lines.empty() || lines.size() > maximumLines)
        return std::nullopt;
    if (text.find_first_of("?!") != std::string_view::npos || !hasNumber(text))
        return std::nullopt;
    const std::vector<std::string> found = words(text);
    if (found.size() < minimumWords || found.size() > maximumWords)
        return std::nullopt;
    // Folded one for one, so index i means the same word in both lists.
    std::vector<std::string> lowered;
    lowered.reserve(found.size());
    for (const std::string& word : found)
        lowered.push_back(foldedWord(word));
    if (!hasStreetWord(found, lowered))
        return std::nullopt;
    // A street word also occurs in prose, so a layout sign or a further address part is required.
    // "Lindenweg 12 ist gesperrt" has a street and a house number but neither of these, and is
    // refused.
    const bool laidOut = lines.size() > 1 || text.find(',') != std::string_view::npos || hasCitySlash(text);
    if (!laidOut && !hasNumberWord(lowered) && !hasPostalCode(found))
        return std::nullopt;
    // More than twelve words closed by a full stop read as a sentence. The ending "No." is exempt
    // because there the stop belongs to an abbreviation.
    if (lines.back().ends_with('.') && found.size() > longSentenceWords && !lines.back().ends_with("No."))
        return std::nullopt;

    std::string folded;
    for (std::string_view line : lines) {
        // The kept lines are non-empty, so the result is empty just before the first one and no
        // separator leads it.
        if (!folded.empty())
            folded += ", ";
        folded += line;
    }
    return folded;
}

} // namespace tavlo::AddressHeuristics
