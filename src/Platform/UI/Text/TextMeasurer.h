// The measurements of set text that layout needs from the renderer's fonts. Everything else about
// text layout (wrapping, line limits, truncation, shrinking) is the view layer's own and the same
// for every measurer (TextLayouter.h).
//
// The renderer's measurer shapes with the installed fonts; FixedAdvanceMeasurer gives every
// character the same width, so layout tests never depend on the fonts of the machine.
#pragma once

#include "Platform/UI/Text/Font.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tavlo::ui {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The width of `text` set on one line in `font`, with `tracking` points after each character
    // (grapheme cluster). The text holds no line breaks.
    virtual double advance(std::string_view text, const Font& font, double tracking) const = 0;
    // The width of the first `bytes` of `line` (ending on a character's end) where they stand at
    // the start of the whole line as `advance` last set it, when the measurer still holds that
    // setting; none otherwise, and by default. Kerning and joining across the cut aside, it is
    // the prefix's own advance, told without setting the prefix apart.
    virtual std::optional<double> prefixAdvance(std::string_view /*line*/, std::size_t /*bytes*/, const Font& /*font*/,
                                                double /*tracking*/) const
    {
        return std::nullopt;
    }
    // The natural height of one line in `font`: ascent, descent and leading.
    virtual double lineHeight(const Font& font) const = 0;
    // How far the font reaches above and below the baseline. Drawing centres ascent and descent in
    // the line's height; measurers whose fonts have no such metrics keep these proportions.
    virtual double ascent(const Font& font) const { return 0.8 * lineHeight(font); }
    virtual double descent(const Font& font) const { return 0.2 * lineHeight(font); }
};

} // namespace tavlo::ui
