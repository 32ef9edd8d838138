// Grapheme cluster boundaries through one ICU character break iterator per thread, made on first
// use and given each text in place over its UTF-8 bytes.
#include "Platform/Text/CharacterBoundaries.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/IcuString.h"
#include "Platform/Text/TextError.h"
#include "Platform/Text/UTF8.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>

#include <optional>
#include <vector>

#include <algorithm>
#include <cassert>
#include <memory>

namespace tavlo {

namespace {

struct ThreadBreakIterator {
    icuText::UTextHandle utext;
    std::unique_ptr<icu::BreakIterator> breaks;

    ThreadBreakIterator()
    {
        UErrorCode status = U_ZERO_ERROR;
        breaks.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            throw TextError(std::string("Could not make a character break iterator: ") + u_errorName(status));
    }

    // The iterator set to the text, which must outlive its use.
    icu::BreakIterator& over(std::string_view text)
    {
        UErrorCode status = U_ZERO_ERROR;
        utext.reset(utext_openUTF8(utext.release(), text.data(), static_cast<int64_t>(text.size()), &status));
        if (U_SUCCESS(status))
            breaks->setText(utext.get(), status);
        if (U_FAILURE(status))
            throw TextError(std::string("Could not walk the characters of a text: ") + u_errorName(status));
        return *breaks;
    }
};

// The starts of the characters of a text that no rule of grapheme clustering but "do not break
// before extending characters" and "break around controls" touches, found from each code
// point's break class, into `starts`; false when the text holds a code point that takes part in
// another rule (Hangul jamo and syllables, regional indicators, prepended marks, pictographs),
// which only the break iterator answers rightly. Ill-formed text is left to the break iterator
// too.
bool findSimpleCharacterStarts(std::string_view text, std::vector<std::uint32_t>& starts)
{
    bool previousIsControl = true; // nothing before the first code point joins it
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        if (!ASCIIBytes::isNonASCII(text[offset])) {
            // Other or a control: it starts a character, unless it is the LF of a CR LF.
            const auto byte = static_cast<unsigned char>(text[offset++]);
            if (byte != '\n' || start == 0 || text[start - 1] != '\r')
                starts.push_back(static_cast<std::uint32_t>(start));
            previousIsControl = byte < 0x20 || byte == 0x7F;
            continue;
        }
        const std::optional<char32_t> codePoint = decodeCodePoint(text, offset);
        if (!codePoint)
            return false;
        const auto breakClass =
            static_cast<UGraphemeClusterBreak>(u_getIntPropertyValue(static_cast<UChar32>(*codePoint), UCHAR_GRAPHEME_CLUSTER_BREAK));
        bool startsCharacter = true;
        switch (breakClass) {
        case U_GCB_OTHER:
            break;
        case U_GCB_CONTROL:
        case U_GCB_CR:
            break;
        case U_GCB_LF:
            startsCharacter = start == 0 || text[start - 1] != '\r';
            break;
        case U_GCB_EXTEND:
        case U_GCB_ZWJ:
        case U_GCB_SPACING_MARK:
            startsCharacter = previousIsControl;
            break;
        default:
            return false;
        }
        if (breakClass == U_GCB_OTHER && u_hasBinaryProperty(static_cast<UChar32>(*codePoint), UCHAR_EXTENDED_PICTOGRAPHIC))
            return false;
        previousIsControl = breakClass == U_GCB_CONTROL || breakClass == U_GCB_CR || breakClass == U_GCB_LF;
        if (startsCharacter)
            starts.push_back(static_cast<std::uint32_t>(start));
    }
    starts.push_back(static_cast<std::uint32_t>(text.size()));
    return true;
}

} // namespace

bool isEveryByteACharacter(std::string_view text)
{
    if (!ASCIIBytes::isASCII(text))
        return false;
    return text.find("\r\n") == std::string_view::npos;
}

std::vector<std::uint32_t> characterStarts(std::string_view text)
{
    std::vector<std::uint32_t> starts;
    findCharacterStarts(text, starts);
    return starts;
}

void findCharacterStarts(std::string_view text, std::vector<std::uint32_t>& starts)
{
    assert(text.size() < UINT32_MAX);
    starts.clear();
    starts.reserve(text.size() + 1);
    if (isEveryByteACharacter(text)) {
        for (std::uint32_t offset = 0; offset <= text.size(); ++offset)
            starts.push_back(offset);
        return;
    }
    if (findSimpleCharacterStarts(text, starts))
        return;
    starts.clear();
    thread_local ThreadBreakIterator iterator;
    icu::BreakIterator& breaks = iterator.over(text);
    for (int32_t boundary = breaks.first(); boundary != icu::BreakIterator::DONE; boundary = breaks.next())
        starts.push_back(static_cast<std::uint32_t>(boundary));
    // The iterator keeps no pointer into the caller's text past this call.
    static constexpr char nothing[] = "";
    iterator.over(std::string_view(nothing, 0));
}

bool continuesCharacter(char32_t codePoint)
{
    switch (u_getIntPropertyValue(static_cast<UChar32>(codePoint), UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_EXTEND:
    case U_GCB_ZWJ:
    case U_GCB_SPACING_MARK:
        return true;
    default:
        return false;
    }
}

bool isASCIICharacterAt(std::string_view text, std::size_t offset)
{
    assert(offset < text.size() && !ASCIIBytes::isNonASCII(text[offset]));
    std::size_t next = offset + 1;
    if (next == text.size())
        return true;
    if (text[offset] == '\r')
        return text[next] != '\n';
    // A control character ends its character whatever follows.
    if (static_cast<unsigned char>(text[offset]) < 0x20 || text[offset] == 0x7F)
        return true;
    if (!ASCIIBytes::isNonASCII(text[next]))
        return true;
    const std::optional<char32_t> following = decodeCodePoint(text, next);
    return !following || !continuesCharacter(*following);
}

} // namespace tavlo
