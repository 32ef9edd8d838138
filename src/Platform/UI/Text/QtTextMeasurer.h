// Text measured and shaped by Qt, for windows and offscreen images: each line is laid out with
// QTextLayout in the face FontLibrary.h gives its font, and the painter draws the glyph runs of the
// very same layout, so what layout measured is what is drawn.
//
// - Layout runs against a fixed reference device of 72 dots per inch without hinting, so a point
//   is a pixel of the layout and no screen resolution or desktop font setting changes a width.
// - Tracking is Qt's absolute letter spacing: that many points after every character.
// - Qt 6.4 offers no font features, and Inter's digits are proportional, so a font with
//   monospaced digits spaces each digit at the advance of the widest digit, centred in it.
// - Shaped lines are remembered by text, font and tracking (the most recent few thousand), so a
//   frame lays out and draws again without shaping what the previous frame shaped.
//
// Made and used on the main thread, with a QGuiApplication running.
#pragma once

#include "Platform/UI/Text/TextMeasurer.h"

#include <memory>
#include <string_view>

namespace tavlo::ui {

struct QtShapedLine;

class QtTextMeasurer final : public TextMeasurer {
public:
    // Registers the fonts (FontLibrary::registerFonts) and throws its FontError.
    QtTextMeasurer();
    ~QtTextMeasurer() override;
    QtTextMeasurer(const QtTextMeasurer&) = delete;
    QtTextMeasurer& operator=(const QtTextMeasurer&) = delete;

    // The one measurer of the process's windows. It is never destroyed: views measure with it
    // until their window is gone, whenever that is.
    static const QtTextMeasurer& shared();

    double advance(std::string_view text, const Font& font, double tracking) const override;
    std::optional<double> prefixAdvance(std::string_view line, std::size_t bytes, const Font& font, double tracking) const override;
    double lineHeight(const Font& font) const override;
    double ascent(const Font& font) const override;
    double descent(const Font& font) const override;

    // The line as the painter draws it (QtShapedLine.h).
    std::shared_ptr<const QtShapedLine> shape(std::string_view text, const Font& font, double tracking) const;

private:
    struct Caches;
    std::unique_ptr<Caches> caches_;
};

} // namespace tavlo::ui
