// Measuring text in one font, or in the fonts of an attributed text's spans, and deciding what
// fits, for line breaking and elision alike.
#pragma once

#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Text/TextMeasurer.h"
#include "Platform/UI/Text/TextRunFonts.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo::ui {

// The spans of a text at a font scale. A line of the text measures as the sum of its pieces in
// their spans' fonts, as it is drawn (TextDrawing.h).
struct SpannedSource {
    std::string_view text;
    const std::vector<FontSpan>* spans = nullptr;
    double scale = 1;
};

// A piece of a line set in one font: bytes [begin, end) of the line.
struct SetPiece {
    std::size_t begin = 0;
    std::size_t end = 0;
    Font font;
    bool italic = false;
};

class TextSetter {
public:
    TextSetter(const TextMeasurer& measurer, Font font, double tracking) : measurer_(measurer), font_(font), tracking_(tracking) { }
    // Pieces of `source.text` measure in their spans' fonts; other text (a line cut short) is
    // matched against the source from `anchor` on.
    TextSetter(const TextMeasurer& measurer, Font font, double tracking, SpannedSource source, std::size_t anchor = 0)
        : measurer_(measurer), font_(font), tracking_(tracking), source_(source), anchor_(anchor)
    {
    }

    TextSetter anchoredAt(std::size_t anchor) const { return TextSetter(measurer_, font_, tracking_, source_, anchor); }

    // The text's pieces by font, in order; a text without spans is one piece.
    std::vector<SetPiece> pieces(std::string_view text) const;
    double width(std::string_view text) const;
    // The measurer's prefixAdvance for a text set in one font; none for spanned text.
    std::optional<double> prefixWidth(std::string_view line, std::size_t bytes) const;
    double lineHeight() const { return measurer_.lineHeight(font_); }
    const Font& font() const { return font_; }
    double tracking() const { return tracking_; }

    // Widths are sums of measured advances, and a parent that places a text at the width it
    // measured may offer that width back with a rounding error. Text that misses its width by less
    // than a millionth of a point still fits, so the second layout matches the first.
    static bool fits(double width, double maxWidth) { return width <= maxWidth + 1e-6; }

private:
    void addSourcePieces(std::size_t lineBegin, std::size_t sourceBegin, std::size_t sourceEnd, std::vector<SetPiece>& pieces) const;

    const TextMeasurer& measurer_;
    Font font_;
    double tracking_;
    SpannedSource source_;
    std::size_t anchor_ = 0;
};

} // namespace tavlo::ui
