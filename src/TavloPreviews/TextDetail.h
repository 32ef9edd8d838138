// The detail of a text clip: the display text of its facts in a padded well that scrolls
// vertically. A Markdown clip whose analysis carries a rendition shows that as one text; any other
// text is cut into segments of at most 240 characters, one row each, with the terms of the current
// search marked on a highlight background (bold too under increased contrast). Text laid out in
// columns (three or more lines, most with the first line's column count) is monospaced and does
// not wrap. Each row takes the writing direction of its own first letter. When the facts do not
// hold the whole clip, a notice under the text says how much is shown.
//
// Only the display text is read (at most 4,096 characters), never the clip's full text.
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct TavloTextStyle;

struct TextDetail {
    static constexpr std::size_t segmentLength = 240; // characters
    static constexpr double maximumTextWidth = 640;

    ClipDescriptor descriptor;

    // Lines gathered into segments of fewer than `maxLength` characters with their line feeds, a
    // line longer than `maxLength` cut after the last space of each window of `maxLength`
    // characters (or at the window's end without one). Never empty: the empty text is one empty
    // segment.
    static std::vector<std::string> segments(std::string_view text, std::size_t maxLength);
    // The segment with every match of `terms` on `highlight`, strong as well when `strong`.
    static ui::AttributedText highlightedText(std::string_view segment, const std::vector<std::string>& terms, ui::Color highlight,
                                              bool strong);
    // Three or more lines that lay out in columns.
    static bool isLineOriented(const TextFacts& facts);
    // "Showing the first … of …" when the facts are not the whole clip: the UTF-8 size of `shown`
    // against the clip's byte size.
    static ui::View truncationNotice(ui::Context& context, std::string_view shown, std::int64_t clipBytes);

    ui::View body(ui::Context& context) const;

    bool operator==(const TextDetail&) const = default;
};

} // namespace tavlo
