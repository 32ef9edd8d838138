// The text steps of the menu content: shortening titles, grouping codes, times left and key names.
#include "TavloMenuBarUI/MenuBarMenuContent.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/CharacterClasses.h"
#include "Platform/Text/DurationText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavlo::MenuBarMenuContent {

namespace {

// The views point into the text passed in, so that text must outlive them and stay unchanged. The
// last entry of the starts serves only as an end bound, so n + 1 starts give n characters.
std::vector<std::string_view> charactersOf(std::string_view text)
{
    const std::vector<std::uint32_t> starts = characterStarts(text);
    std::vector<std::string_view> characters;
    // Written as i + 1 < size, not i < size - 1, because the unsigned subtraction would wrap on an
    // empty list.
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
        characters.push_back(text.substr(starts[i], starts[i + 1] - starts[i]));
    return characters;
}

std::string joined(const std::vector<std::string_view>& characters, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to; ++i)
        text += characters[i];
    return text;
}

bool isSpaceOrTab(std::string_view character)
{
    return character == " " || character == "\t";
}

} // namespace

std::string menuTitle(std::string_view text, std::size_t limit, bool middle)
{
    std::string collapsed;
    bool pendingSpace = false;
    for (const std::string_view character : charactersOf(text)) {
        if (isWhiteSpaceCharacter(character)) {
            // White space before the first visible character is dropped, and a space still pending
            // at the end is never written: "  a \n b " becomes "a b".
            pendingSpace = !collapsed.empty();
            continue;
        }
        if (pendingSpace)
            collapsed += ' ';
        pendingSpace = false;
        collapsed += character;
    }
    // Split again, so that the limit counts what is left after collapsing. These views point into
    // the collapsed string, which must not change from here on.
    const std::vector<std::string_view> characters = charactersOf(collapsed);
    // A limit of 0 or 1 turns shortening off, which also keeps the subtraction below from wrapping
    // at 0.
    if (limit <= 1 || characters.size() <= limit)
        return collapsed;
    const std::size_t kept = limit - 1;
    if (middle) {
        // The head gets the odd character: a limit of 48 keeps 47, 24 from the start and 23 from
        // the end, and the ellipsis makes 48.
        const std::size_t head = (kept + 1) / 2;
        const std::size_t tail = kept / 2;
        return joined(characters, 0, head) + "…" + joined(characters, characters.size() - tail, characters.size());
    }
    std::size_t from = 0;
    std::size_t to = kept;
    while (from < to && isSpaceOrTab(characters[from]))
        ++from;
    // No space stays before the ellipsis, so the result can be shorter than the limit: "abc def"
    // with 5 keeps "abc " and gives "abc…".
    while (to > from && isSpaceOrTab(characters[to - 1]))
        --to;
    return joined(characters, from, to) + "…";
}

std::string displayCode(std::string_view text)
{
    std::vector<std::string_view> characters = charactersOf(text);
    std::size_t from = 0;
    std::size_t to = characters.size();
    while (from < to && isWhiteSpaceCharacter(characters[from]))
        ++from;
    while (to > from && isWhiteSpaceCharacter(characters[to - 1]))
        --to;
    const std::size_t count = to - from;
    bool allNumbers = true;
    for (std::size_t i = from; i < to; ++i)
        allNumbers = allNumbers && isNumberCharacter(characters[i]);
    // Empty text leaves the flag true, but the count test sends it on unchanged. "123456" becomes
    // "123 456" and "12345678" becomes "1234 5678".
    if (allNumbers && (count == 6 || count == 8))
        return joined(characters, from, from + count / 2) + " " + joined(characters, from + count / 2, to);
    return joined(characters, from, to);
}

std::string timeLeftText(double seconds, const Locale& locale)
{
    // Negative times are raised to 0 before rounding; 59.2 is passed on as 60.
    return clockDurationText(static_cast<std::int64_t>(std::ceil(std::max(seconds, 0.0))), locale);
}

std::optional<std::string> keyName(std::uint32_t keyCode)
{
    // The stored key codes of the letters and digits, in the order "a" to "z", then "0" to "9".
    static constexpr std::array<std::uint32_t, 36> codes{0, 11, 8,  2, 14, 3, 5,  4, 34, 38, 40, 37, 46, 45, 31, 35, 12, 15,
                                                         1, 17, 32, 9, 13, 7, 16, 6, 29, 18, 19, 20, 21, 23, 22, 26, 28, 25};
    static constexpr std::string_view characters = "abcdefghijklmnopqrstuvwxyz0123456789";
    // The two tables are paired by index, so they must be edited together: code 11 at index 1
    // gives "b", code 29 at index 26 gives "0". Code 0 is a real key, "a", not a mark for no key.
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == keyCode)
            return std::string(1, characters[i]);
    return std::nullopt;
}

} // namespace tavlo::MenuBarMenuContent
