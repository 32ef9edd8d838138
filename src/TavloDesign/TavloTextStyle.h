// One of the design system's text styles: a face, a size and line height at the medium text scale,
// a weight, letter spacing (applied unscaled) and whether digits take equal widths.
//
// Sizes and line heights follow the user's text scale on half points (`scaledType`). A style
// prints as its name. The faces are the design's names for the system font's four designs: the
// renderer picks the installed face that matches each design.
#pragma once

#include "TavloDesign/TavloTextAttributes.h"
#include "TavloDesign/TavloTextScale.h"

#include "Platform/UI/Text/Font.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace tavlo::ui {
class TextMeasurer;
}

namespace tavlo {

struct TavloTextStyle {
    enum class Face { sfPro, sfMono, sfProRounded, newYork };
    using Weight = ui::Font::Weight;

    std::string_view name;
    Face face = Face::sfPro;
    double size = 0;
    Weight weight = Weight::regular;
    double lineHeight = 0;
    double tracking = 0;
    bool isTabular = false;

    std::string_view description() const { return name; }

    double sizeAt(TavloTextScale scale) const { return scaledType(scale, size); }
    double lineHeightAt(TavloTextScale scale) const { return scaledType(scale, lineHeight); }
    // The system font of the face's design at the scaled size and the style's weight, with
    // monospaced digits for a tabular style (monospaced faces are so by design, without the flag).
    ui::Font font(TavloTextScale scale) const;
    // Hosted widgets take the same font as views.
    ui::Font nsFont(TavloTextScale scale) const { return font(scale); }
    // One line of the scaled font as the measurer's face sets it: ascent, descent and leading.
    double naturalLineHeight(TavloTextScale scale, const ui::TextMeasurer& measurer) const;
    // What views add between lines so that they lie `lineHeightAt` apart; never below 0, so a face
    // taller than the style's line height sets its lines at its own height.
    double lineSpacing(TavloTextScale scale, const ui::TextMeasurer& measurer) const;
    TavloTextAttributes::ParagraphStyle paragraphStyle(TavloTextScale scale) const;
    TavloTextAttributes attributes(TavloTextScale scale) const;

    constexpr bool operator==(const TavloTextStyle&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::TavloTextStyle> {
    std::size_t operator()(const tavlo::TavloTextStyle& style) const noexcept;
};
