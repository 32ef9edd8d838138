// The fonts the runs of an attributed text are set in: a run's own font, else the environment's
// font changed by the run's intents (strong text semibold, code in the monospaced face, emphasis
// slanted). Neighbouring runs set alike share one span, so a span is what is measured and drawn as
// one piece: measuring and drawing cut a line at the same places and agree on its width.
//
// A line as shown may differ from its source where it was cut short; `linePieces` finds which of
// its bytes come from where in the source, for measuring and drawing alike.
#pragma once

#include "Platform/UI/Text/Font.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo::ui {

struct AttributedText;

struct FontSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    Font font;
    // Drawn slanted: the faces have no italics of their own, so emphasis is the face obliqued.
    bool italic = false;

    bool operator==(const FontSpan&) const = default;
};

// The spans covering `text`, in order; empty when every run is set in `base` upright, so such a
// text is set exactly as a plain one.
std::vector<FontSpan> fontSpansOf(const AttributedText& text, const Font& base);

// The span's font at a layout's font scale: a run's own font is scaled like the environment's.
Font scaledFont(const Font& font, double scale);

struct LinePiece {
    // Bytes of the shown line.
    std::size_t begin = 0;
    std::size_t end = 0;
    // Where they start in the source; none for what the source does not hold (the ellipsis).
    std::optional<std::size_t> sourceBegin;
};

// The part of `shown` that the source holds from `lineBegin` on, the part it shares with the
// source's end, and what lies between.
std::vector<LinePiece> linePieces(std::string_view shown, std::size_t lineBegin, std::string_view source);

} // namespace tavlo::ui
