// Characters as a person sees them: extended grapheme clusters of UTF-8 text.
//
// Lengths and cuts that the user can notice (the indexed prefix of a clip, counted limits) are
// made in these units, never in bytes or code points, so that no cut splits an accent from its
// letter or an emoji from its modifiers.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace tavlo {

// Walks the characters of a text from its start. The text must outlive the iterator.
class CharacterIterator {
public:
    explicit CharacterIterator(std::string_view text);
    ~CharacterIterator();
    CharacterIterator(CharacterIterator&&) noexcept;
    CharacterIterator& operator=(CharacterIterator&&) noexcept;

    // The next character, as a view into the text; none at the end.
    std::optional<std::string_view> next();

private:
    struct State;
    std::unique_ptr<State> state_;
};

std::size_t characterCount(std::string_view text);

// The first `count` characters of the text (all of it when it has fewer).
std::string_view characterPrefix(std::string_view text, std::size_t count);

} // namespace tavlo
