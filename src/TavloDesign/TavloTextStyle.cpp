// A text style as a font of the view layer.
#include "TavloDesign/TavloTextStyle.h"

#include "TavloDomain/HashCombiner.h"

#include "Platform/UI/Text/TextMeasurer.h"

#include <algorithm>

namespace tavlo {
namespace {

// Turns a style plus the user's text scale into a font, and derives line metrics and editor
// attributes from that font. Size and line height are scaled and rounded separately, so their
// ratio can shift slightly between scales, while weight and tracking stay fixed. Views use
// lineSpacing(), which needs a measurer; hosted editors use attributes(), which does not.
ui::Font::Design design(TavloTextStyle::Face face)
{
    switch (face) {
    case TavloTextStyle::Face::sfPro:
        return ui::Font::Design::default_;
    case TavloTextStyle::Face::sfMono:
        return ui::Font::Design::monospaced;
    case TavloTextStyle::Face::sfProRounded:
        return ui::Font::Design::rounded;
    case TavloTextStyle::Face::newYork:
        return ui::Font::Design::serif;
    }
    return ui::Font::Design::default_;
}

} // namespace

ui::Font TavloTextStyle::font(TavloTextScale scale) const
{
    const ui::Font plain = ui::Font::system(sizeAt(scale), weight, design(face));
    return isTabular ? plain.monospacedDigit() : plain;
}

double TavloTextStyle::naturalLineHeight(TavloTextScale scale, const ui::TextMeasurer& measurer) const
{
    return measurer.lineHeight(nsFont(scale));
}

double TavloTextStyle::lineSpacing(TavloTextScale scale, const ui::TextMeasurer& measurer) const
{
    // With a line height of 18.5 and a natural height of 17 this gives 1.5; with a natural height
    // of 20 it gives 0.
    return std::max(0.0, lineHeightAt(scale) - naturalLineHeight(scale, measurer));
}

TavloTextAttributes::ParagraphStyle TavloTextStyle::paragraphStyle(TavloTextScale scale) const
{
    // Equal bounds pin the line: 16 at large is 18.4, rounded to 18.5 for both.
    return {lineHeightAt(scale), lineHeightAt(scale)};
}

TavloTextAttributes TavloTextStyle::attributes(TavloTextScale scale) const
{
    return {nsFont(scale), paragraphStyle(scale), tracking};
}

} // namespace tavlo

std::size_t std::hash<tavlo::TavloTextStyle>::operator()(const tavlo::TavloTextStyle& style) const noexcept
{
    return tavlo::HashCombiner()
        .add(style.name)
        .add(style.face)
        .add(style.size)
        .add(style.weight)
        .add(style.lineHeight)
        .add(style.tracking)
        .add(style.isTabular)
        .value();
}
