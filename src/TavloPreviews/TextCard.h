// The card of running text, and of every kind without a card of its own. It shows the clip's text
// in one of three ways, the first that applies:
//
// - short text (two lines, under 25 characters): large and centred, at most 2 lines on compact
//   cards and 3 on others, in the gallery's serif style at the gallery density;
// - text in columns (three lines or more that line up by tabs or runs of spaces): monospaced,
//   unwrapped, left to right whatever the script, its right end fading over 12 points;
// - running text: wrapped in the writing direction of its first letter, up to the preset's text
//   lines, its bottom fading over 16 points when it would overflow.
//
// Lines keep at most 240 characters. Whether running text overflows is estimated from counts
// alone (no text is measured): more lines than the preset shows, or more UTF-8 bytes than its
// lines hold at half the style's unscaled point size per character.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tavlo {

struct TextFacts;
struct TavloTextStyle;

struct TextCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    static constexpr std::size_t longestLine = 240;
    static constexpr double trailingFade = 12;
    static constexpr double bottomFade = 16;

    // The first `limit` lines of `text` (every line break counts, blank lines kept), each cut to
    // `length` characters, joined by line feeds.
    static std::string lines(std::string_view text, std::size_t limit, std::size_t length);
    // Whether wrapped text of `facts` in `style` overflows the card of `metrics`.
    static bool overflows(const TextFacts& facts, const CardMetrics& metrics, const TavloTextStyle& style);
    // The style of running text: the compact body on compact cards, else the card body.
    static const TavloTextStyle& runningStyle(const CardMetrics& metrics);
    // The text's width inside the card's insets, never below 0.
    static double innerWidth(const CardMetrics& metrics);

    ui::View body(ui::Context& context) const;

    bool operator==(const TextCard&) const = default;
};

} // namespace tavlo
