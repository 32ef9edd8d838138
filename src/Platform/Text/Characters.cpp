// Grapheme clusters through ICU's character break iterator, run directly over the UTF-8 bytes so
// that boundaries come back as byte offsets without converting the text.
#include "Platform/Text/Characters.h"

#include "Platform/Text/IcuString.h"
#include "Platform/Text/TextError.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cassert>

namespace tavlo {

struct CharacterIterator::State {
    std::string_view text;
    icuText::UTextHandle utext;
    std::unique_ptr<icu::BreakIterator> breaks;
    int32_t start = 0;
};

CharacterIterator::CharacterIterator(std::string_view text) : state_(std::make_unique<State>())
{
    assert(text.size() <= INT32_MAX);
    UErrorCode status = U_ZERO_ERROR;
    state_->text = text;
    state_->utext.reset(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    state_->breaks.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status))
        state_->breaks->setText(state_->utext.get(), status);
    if (U_FAILURE(status))
        throw TextError(std::string("Could not walk the characters of a text: ") + u_errorName(status));
    state_->start = state_->breaks->first();
}

CharacterIterator::~CharacterIterator() = default;
CharacterIterator::CharacterIterator(CharacterIterator&&) noexcept = default;
CharacterIterator& CharacterIterator::operator=(CharacterIterator&&) noexcept = default;

std::optional<std::string_view> CharacterIterator::next()
{
    int32_t end = state_->breaks->next();
    if (end == icu::BreakIterator::DONE)
        return std::nullopt;
    auto character = state_->text.substr(static_cast<std::size_t>(state_->start), static_cast<std::size_t>(end - state_->start));
    state_->start = end;
    return character;
}

std::size_t characterCount(std::string_view text)
{
    // In ASCII text every code point is a character of its own but CR LF, which is one: counting
    // bytes spares making a break iterator for each of the many short texts (words, lines) that
    // transforms measure.
    if (std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        std::size_t count = text.size();
        for (std::size_t index = 1; index < text.size(); ++index) {
            if (text[index - 1] == '\r' && text[index] == '\n')
                --count;
        }
        return count;
    }
    std::size_t count = 0;
    CharacterIterator characters(text);
    while (characters.next())
        ++count;
    return count;
}

std::string_view characterPrefix(std::string_view text, std::size_t count)
{
    // Every character takes at least one byte, so a text of at most `count` bytes is whole.
    if (text.size() <= count)
        return text;
    CharacterIterator characters(text);
    std::size_t end = 0;
    for (std::size_t taken = 0; taken < count; ++taken) {
        auto character = characters.next();
        if (!character)
            break;
        end = static_cast<std::size_t>(character->data() + character->size() - text.data());
    }
    return text.substr(0, end);
}

} // namespace tavlo
