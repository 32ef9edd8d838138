#include "TavloTransforms/CharacterView.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"

#include <algorithm>
#include <cassert>

namespace tavlo {

SegmentedText::SegmentedText(std::string text) : owned_(std::move(text)), text_(owned_)
{
    segment();
}

SegmentedText::SegmentedText(std::string_view borrowed) : text_(borrowed)
{
    segment();
}

void SegmentedText::segment()
{
    if (!isEveryByteACharacter(text_))
        starts_ = characterStarts(text_);
}

char32_t CharacterView::codePointAt(std::size_t index) const
{
    assert(index < size());
    return firstCodePoint((*this)[index]);
}

bool CharacterView::isNonASCIISpaceSeparator(std::string_view character)
{
    std::size_t end = 0;
    const std::optional<char32_t> codePoint = decodeCodePoint(character, end);
    return codePoint && end == character.size() && isSpaceOrTab(*codePoint);
}

CharacterView CharacterView::slice(std::size_t from, std::size_t to) const
{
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
