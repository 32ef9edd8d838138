// Selecting within one text: where a point falls in its laid-out lines, the word and the
// paragraph around an offset, and what a selectable text view offers the event router
// (TextSelectionTracker.h). Offsets are bytes of the text's UTF-8 source, always on character
// boundaries.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Text/TextLayout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::ui {

class Element;
class TextSetter;

struct TextRange {
    std::size_t begin = 0;
    std::size_t end = 0;

    bool isEmpty() const { return begin >= end; }
    bool operator==(const TextRange&) const = default;
};

// The offset of the character boundary nearest to `point` in the line the point is level with (the
// first or last line above or below all of them). The point is in the text's own frame as laid
// out left to right: a right-to-left text mirrors it, so its lines count from their trailing edge.
// Lines measure as they were set (`setter` of the text's fonts and spans at its layout's scale).
std::size_t textOffsetAt(const TextLayout& layout, std::string_view source, Point point, const TextSetter& setter);

// The word (letters, digits, connecting marks) around `offset`; outside a word, the one character
// there (a run of spaces counts as one).
TextRange wordRangeAt(std::string_view text, std::size_t offset);
// The paragraph around `offset`, without its line break.
TextRange paragraphRangeAt(std::string_view text, std::size_t offset);

// What a text view offers selection and links; the router asks the node of the element under the
// pointer (Text.h's views are such nodes).
class SelectableTextNode {
public:
    virtual ~SelectableTextNode() = default;

    virtual std::string_view sourceText() const = 0;
    // The offset under a point in root coordinates; none before the text was placed.
    virtual std::optional<std::size_t> offsetAt(const Element& element, Point point) const = 0;
    // The link of the run holding `offset`, when it has one.
    virtual std::optional<std::string> linkAt(std::size_t offset) const = 0;
    virtual std::optional<TextRange> selection(const Element& element) const = 0;
    // Shows `range` as selected (none clears); drawn at the next paint.
    virtual void select(Element& element, std::optional<TextRange> range) const = 0;
};

} // namespace tavlo::ui
