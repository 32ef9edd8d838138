/*
 * Finds where the characters of a text begin and lets views read, cut and compare the text by
 * character index. A SegmentedText runs segment once, on construction, and then answers byte
 * offsets; a CharacterView holds just a pointer to it and a range of characters, and turns indexes
 * into bytes through those offsets. The starts lie in the text's own vector or in an arena, so
 * text and arena must outlive the views.
 */
#include "TavloTransforms/CharacterView.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"

#include <algorithm>
#include <cassert>

namespace tavlo {

namespace {

// Starts of up to this many characters share a block; longer texts get a block of their own.
constexpr std::size_t arenaBlockCapacity = 1 << 14;

} // namespace

std::span<const std::uint32_t> CharacterStartsArena::keepFound()
{
    const std::size_t count = found_.size();
    std::uint32_t* destination;
    // Up to 4096 starts go into a shared block, more get a block of exactly their size.
    if (count > arenaBlockCapacity / 4) {
        ownBlocks_.push_back(std::make_unique<std::uint32_t[]>(count));
        destination = ownBlocks_.back().get();
    } else {
        // A run of starts is never split over two blocks: with 16000 entries used, 500 more open a
        // new block and the last 384 stay unused. Blocks are never resized, so spans handed out
        // earlier stay valid.
        if (sharedBlocks_.empty() || sharedUsed_ + count > arenaBlockCapacity) {
            sharedBlocks_.push_back(std::make_unique<std::uint32_t[]>(arenaBlockCapacity));
            sharedUsed_ = 0;
        }
        destination = sharedBlocks_.back().get() + sharedUsed_;
        sharedUsed_ += count;
    }
    std::copy(found_.begin(), found_.end(), destination);
    return {destination, count};
}

SegmentedText::SegmentedText(std::string text, CharacterStartsArena* arena) : owned_(std::move(text)), text_(owned_)
{
    segment(arena);
}

SegmentedText::SegmentedText(std::string_view borrowed, CharacterStartsArena* arena) : text_(borrowed)
{
    segment(arena);
}

void SegmentedText::segment(CharacterStartsArena* arena)
{
    // Leaving starts_ empty is what makes offset return the index itself.
    if (isEveryByteACharacter(text_))
        return;
    if (!arena) {
        ownedStarts_ = characterStarts(text_);
        starts_ = ownedStarts_;
        return;
    }
    findCharacterStarts(text_, arena->found());
    starts_ = arena->keepFound();
}

char32_t CharacterView::codePointAt(std::size_t index) const
{
    assert(index < size());
    return firstCodePoint((*this)[index]);
}

bool CharacterView::isNonASCIISpaceSeparator(std::string_view character)
{
    // A space that carries a combining mark decodes short of the character's end and so does not
    // count as blank.
    std::size_t end = 0;
    const std::optional<char32_t> codePoint = decodeCodePoint(character, end);
    return codePoint && end == character.size() && isSpaceOrTab(*codePoint);
}

CharacterView CharacterView::slice(std::size_t from, std::size_t to) const
{
    // Clamping `to` first turns a reversed or overlong range into an empty view.
    to = std::min(to, size());
    from = std::min(from, to);
    CharacterView view = *this;
    view.begin_ = begin_ + from;
    view.end_ = begin_ + to;
    return view;
}

std::string_view CharacterView::bytes(std::size_t from, std::size_t to) const
{
    if (!source_)
        return {};
    assert(from <= to && to <= size());
    const std::size_t start = source_->offset(begin_ + from);
    return source_->text().substr(start, source_->offset(begin_ + to) - start);
}

bool CharacterView::matches(std::string_view pattern, std::size_t index) const
{
    // `is` is false past the end, so no length check is needed; an empty pattern matches anywhere.
    for (std::size_t offset = 0; offset < pattern.size(); ++offset) {
        if (!is(index + offset, pattern[offset]))
            return false;
    }
    return true;
}

std::size_t CharacterView::runLength(std::size_t index, char character) const
{
    std::size_t end = index;
    while (is(end, character))
        ++end;
    return end - index;
}

CharacterView CharacterView::trimmed() const
{
    std::size_t from = 0;
    std::size_t to = size();
    while (from < to && isSpaceOrTabAt(from))
        ++from;
    while (to > from && isSpaceOrTabAt(to - 1))
        --to;
    return slice(from, to);
}

} // namespace tavlo
