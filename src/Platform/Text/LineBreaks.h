// Where a line of UTF-8 text may end, by the Unicode line-breaking rules: after the spaces that
// follow a word, after a hyphen, between ideographs, and always after a newline.
//
// The view layer wraps text at these places; a word wider than its line is cut between
// characters (Characters.h) instead.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace tavlo {

// Walks the break opportunities of a text from its start. The text must outlive the iterator.
class LineBreakIterator {
public:
    struct Break {
        // Byte offset where the next line may start; the last break is the end of the text.
        std::size_t offset;
        // The text asks for a new line here (a newline or another paragraph separator).
        bool mandatory;
    };

    explicit LineBreakIterator(std::string_view text);
    ~LineBreakIterator();
    LineBreakIterator(LineBreakIterator&&) noexcept;
    LineBreakIterator& operator=(LineBreakIterator&&) noexcept;

    // The next break after the previous one; none past the end of the text.
    std::optional<Break> next();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace tavlo
