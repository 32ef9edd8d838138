// Texts as arrays of characters (extended grapheme clusters), for the parsers and writers of
// Markdown, which count, index and compare characters rather than bytes.
//
// A SegmentedText finds where its characters begin once; CharacterViews are cheap windows of
// contiguous characters onto it, so nested parses work on parts of a line without copying it.
// ASCII text needs no segmentation: every byte is then a character. Texts are expected in
// composed form (NFC), so that comparing a character's bytes is comparing it up to canonical
// equivalence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

// Keeps the character starts of many texts in shared blocks, so that segmenting one of them costs
// no allocation of its own. It must outlive the texts segmented into it.
class CharacterStartsArena {
public:
    // A lasting copy of the starts just found in `found()`.
    std::span<const std::uint32_t> keepFound();
    // Where starts are found before they are kept: one buffer for every text.
    std::vector<std::uint32_t>& found() { return found_; }

private:
    std::vector<std::uint32_t> found_;
    // Blocks that the starts of short texts share, the last one filling up.
    std::vector<std::unique_ptr<std::uint32_t[]>> sharedBlocks_;
    std::size_t sharedUsed_ = 0;
    // Blocks of long texts' starts, one for each.
    std::vector<std::unique_ptr<std::uint32_t[]>> ownBlocks_;
};

class SegmentedText {
public:
    // Keeps its starts in `arena` when one is given.
    explicit SegmentedText(std::string text, CharacterStartsArena* arena = nullptr);
    // Over a text that the caller keeps alive and unchanged for as long as this one.
    explicit SegmentedText(std::string_view borrowed, CharacterStartsArena* arena = nullptr);
    SegmentedText(const SegmentedText&) = delete;
    SegmentedText& operator=(const SegmentedText&) = delete;

    std::string_view text() const { return text_; }
    std::size_t characterCount() const { return starts_.empty() ? text_.size() : starts_.size() - 1; }
    // The byte offset at which the character at `index` begins; the text's size for the count.
    std::size_t offset(std::size_t index) const { return starts_.empty() ? index : starts_[index]; }

private:
    void segment(CharacterStartsArena* arena);

    std::string owned_;
    std::string_view text_;
    std::vector<std::uint32_t> ownedStarts_;
    // Where each character begins, then the size; empty when every byte is a character.
    std::span<const std::uint32_t> starts_;
};

class CharacterView {
public:
    CharacterView() = default;
    // The whole text, which must outlive the view.
    explicit CharacterView(const SegmentedText& text) : source_(&text), end_(text.characterCount()) { }

    std::size_t size() const { return end_ - begin_; }
    bool empty() const { return begin_ == end_; }
    std::string_view operator[](std::size_t index) const { return bytes(index, index + 1); }
    // Whether the character at `index` is exactly the ASCII character `character`; false past
    // the end.
    bool is(std::size_t index, char character) const
    {
        if (index >= size())
            return false;
        const std::size_t start = source_->offset(begin_ + index);
        return source_->offset(begin_ + index + 1) == start + 1 && source_->text()[start] == character;
    }
    // The first code point of the character at `index`.
    char32_t codePointAt(std::size_t index) const;
    // Whether the character at `index` is a tab or a Unicode space separator alone.
    bool isSpaceOrTabAt(std::size_t index) const
    {
        const std::string_view character = (*this)[index];
        if (character.size() == 1)
            return character.front() == ' ' || character.front() == '\t';
        return isNonASCIISpaceSeparator(character);
    }

    // The characters from `from` up to, not including, `to`, both clamped to the view.
    CharacterView slice(std::size_t from, std::size_t to) const;
    CharacterView dropFirst(std::size_t count) const { return slice(count, size()); }
    // The bytes of the characters from `from` up to `to`.
    std::string_view bytes(std::size_t from, std::size_t to) const;
    std::string_view text() const { return bytes(0, size()); }
    // Where the view's first character stands in its text, for tables shared by nested views.
    std::size_t origin() const { return begin_; }

    // Whether the characters from `index` on begin with the ASCII text `pattern` (false when the
    // view ends first).
    bool matches(std::string_view pattern, std::size_t index) const;
    // How many characters from `index` on are `character`.
    std::size_t runLength(std::size_t index, char character) const;
    // Without tabs and space separators at either end.
    CharacterView trimmed() const;
    // The number of U+0020 spaces at the start.
    std::size_t indent() const { return runLength(0, ' '); }

private:
    static bool isNonASCIISpaceSeparator(std::string_view character);

    const SegmentedText* source_ = nullptr;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

} // namespace tavlo
