/*
 * Trims the two edges of an inline list by walking inward from each edge until something survives.
 * The leading and trailing trims share one recursion, told apart by an Edge value: trimmedAt()
 * decides for one inline, and trimmedChildren() calls it again for the children of marks and
 * links. An empty optional means that the inline vanished, which tells the caller to drop it and
 * try the next one inward.
 */
#include "TavloTransforms/InlineTrimming.h"

#include "Platform/Text/CharacterBoundaries.h"

#include <string_view>

namespace tavlo {

namespace {

enum class Edge { leading, trailing };

// The number of bytes that the space characters at the edge take. A space followed by a combining
// mark is one character with it, not a space.
std::size_t edgeSpaceLength(std::string_view text, Edge edge)
{
    if (edge == Edge::trailing) {
        const std::size_t kept = text.find_last_not_of(' ');
        return kept == std::string_view::npos ? text.size() : text.size() - kept - 1;
    }
    // For two spaces, a combining accent and "x", the first non-space is at 2, but the space at 1
    // carries the accent, so the length is 1. The trailing edge needs no such step: a mark after a
    // space is itself the last non-space.
    std::size_t length = text.find_first_not_of(' ');
    if (length == std::string_view::npos)
        return text.size();
    if (length > 0 && !isASCIICharacterAt(text, length - 1))
        --length;
    return length;
}

std::optional<RichInline> trimmedAt(const RichInline& element, Edge edge);

// Trims the child list from its edge: children that give nothing are removed and the next is
// tried. A list of thousands of line breaks is worked through in one pass.
std::optional<RichInline> trimmedChildren(const RichInline& element, Edge edge)
{
    const std::vector<RichInline>& children = element.children();
    std::size_t begin = 0;
    std::size_t end = children.size();
    // From " " and " a", the leading trim drops the first child and cuts the second to "a".
    // Copying the surviving range waits until a child survives, so dropped children cost no
    // copies. A mark without children, or with none left, gives none.
    while (begin < end) {
        const std::size_t edgeIndex = edge == Edge::leading ? begin : end - 1;
        if (std::optional<RichInline> trimmed = trimmedAt(children[edgeIndex], edge)) {
            std::vector<RichInline> kept(children.begin() + static_cast<std::ptrdiff_t>(begin),
                                         children.begin() + static_cast<std::ptrdiff_t>(end));
            (edge == Edge::leading ? kept.front() : kept.back()) = std::move(*trimmed);
            return element.withChildren(std::move(kept));
        }
        if (edge == Edge::leading)
            ++begin;
        else
            --end;
    }
    return std::nullopt;
}

std::optional<RichInline> trimmedAt(const RichInline& element, Edge edge)
{
    switch (element.kind()) {
    case RichInline::Kind::text: {
        std::string_view text = element.string();
        const std::size_t length = edgeSpaceLength(text, edge);
        if (length == 0)
            return element;
        text = edge == Edge::leading ? text.substr(length) : text.substr(0, text.size() - length);
        if (text.empty())
            return std::nullopt;
        return RichInline::text(std::string(text));
    }
    case RichInline::Kind::strong:
    case RichInline::Kind::emphasis:
    case RichInline::Kind::strike:
    case RichInline::Kind::link:
        return trimmedChildren(element, edge);
    case RichInline::Kind::lineBreak:
        return std::nullopt;
    case RichInline::Kind::code:
    case RichInline::Kind::image:
        return element;
    }
    return element;
}

} // namespace

std::optional<RichInline> trimLeadingSpaces(const RichInline& element)
{
    return trimmedAt(element, Edge::leading);
}

std::optional<RichInline> trimTrailingSpaces(const RichInline& element)
{
    return trimmedAt(element, Edge::trailing);
}

std::vector<RichInline> trimInlines(std::vector<RichInline> inlines)
{
    std::size_t first = 0;
    while (first < inlines.size()) {
        if (std::optional<RichInline> trimmed = trimLeadingSpaces(inlines[first])) {
            inlines[first] = std::move(*trimmed);
            break;
        }
        ++first;
    }
    // Removes the dropped front in one erase, as erasing one by one would shift the rest each
    // time. The trailing loop then works on the shortened list, so a sole remaining inline is
    // trimmed at both ends.
    inlines.erase(inlines.begin(), inlines.begin() + static_cast<std::ptrdiff_t>(first));
    while (!inlines.empty()) {
        if (std::optional<RichInline> trimmed = trimTrailingSpaces(inlines.back())) {
            inlines.back() = std::move(*trimmed);
            break;
        }
        inlines.pop_back();
    }
    return inlines;
}

} // namespace tavlo
