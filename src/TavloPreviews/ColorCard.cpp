/*
 * Stacks the checkerboard, the colour and the labels from back to front and hands them to
 * MediaBody; a colour that does not parse leaves body() early as a text card. Ink and contrast are
 * both judged on the composited colour, but over different grounds: the light checker square for
 * the ink, white for the ratio.
 */
#include "TavloPreviews/ColorCard.h"

#include "TavloDesign/TavloCheckerboard.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloContrast.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloTheme.h"
#include "TavloPreviews/MediaBody.h"
#include "TavloPreviews/PresentationTexts.h"
#include "TavloPreviews/PreviewsStrings.h"
#include "TavloPreviews/SwatchLabel.h"
#include "TavloPreviews/TextCard.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Layout/ZStack.h"

#include <algorithm>

namespace tavlo {

const TavloColorToken& ColorCard::labelInk(const TavloRGBA& color)
{
    // The appearance is fixed to light, so a colour gets the same ink whichever appearance the
    // panel has.
    const TavloRGBA checker = TavloColor::checkerLight().resolved(TavloTheme(TavloAppearance::light));
    return TavloContrast::prefersDarkLabel(color.composited(checker)) ? TavloColor::contentLabelDark() : TavloColor::contentLabelLight();
}

double ColorCard::contrastRatio(const TavloRGBA& color)
{
    const double luminance = color.composited(TavloRGBA{1, 1, 1, 1}).relativeLuminance();
    // Luminance is 1 for white and 0 for black. A luminance of 0.18 gives 1.05 / 0.23 = 4.57
    // against white and 0.23 / 0.05 = 4.6 against black, so 4.6 is returned. The two ratios
    // multiply to 21, so the larger is at least the root of 21, about 4.58.
    return std::max((1 + 0.05) / (luminance + 0.05), (luminance + 0.05) / 0.05);
}

std::string ColorCard::contrastText(const TavloRGBA& color, const Locale& locale)
{
    const double ratio = contrastRatio(color);
    // The level is given the unrounded ratio, not the printed digits.
    return PreviewsStrings::colorLevel(ratio, locale) + " " + formattedRatio(ratio, locale) + ":1";
}

ui::View ColorCard::body(ui::Context& context) const
{
    const std::optional<ColorValue> parsed = descriptor.parsedColor();
    if (!parsed)
        return TextCard{descriptor, metrics};
    const TavloRGBA& color = parsed->rgba;
    const TavloColorToken& ink = labelInk(color);
    // The spacer stays on compact cards too, where it takes up the free width and keeps the single
    // label at the left.
    std::vector<ui::View> labels{SwatchLabel{std::string(descriptor.facts().firstLine()), TavloFont::swatchValue, ink}, ui::Spacer(4)};
    if (!metrics.isCompact)
        labels.push_back(SwatchLabel{contrastText(color, context.environment(ui::env::locale)), TavloFont::meta, ink});
    std::vector<ui::View> layers;
    // An opaque colour would cover the checkerboard completely, so it is only added below full
    // alpha.
    if (color.alpha < 1)
        layers.push_back(TavloCheckerboard{8});
    layers.push_back(ui::Rectangle().fill(color.color()));
    layers.push_back(ui::HStack(ui::HStackLayout{.alignment = ui::VerticalAlignment::lastTextBaseline}, std::move(labels))
                         .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
                         .padding(metrics.isCompact ? 8 : 12));
    return ui::ZStack(ui::Alignment::bottom, std::move(layers)).modifier(MediaBody{metrics});
}

} // namespace tavlo
