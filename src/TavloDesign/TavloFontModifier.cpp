/*
 * Applies a text style to a view as font, tracking and line spacing, reading the text scale from
 * the environment whenever the body is evaluated.
 */
#include "TavloDesign/TavloFontModifier.h"

#include "TavloDesign/TavloEnvironment.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"

namespace tavlo {

ui::View TavloFontModifier::body(ui::Context& context, const ui::View& content) const
{
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    const ui::TextMeasurer* measurer = context.environment(ui::env::textMeasurer);
    // Spacing is worked out from measured faces, so without a measurer it falls back to 0.
    const double spacing = measurer != nullptr ? style.lineSpacing(scale, *measurer) : 0;
    return content.font(style.font(scale)).tracking(style.tracking).lineSpacing(spacing);
}

TavloFontModifier tavloFont(const TavloTextStyle& style)
{
    return TavloFontModifier{style};
}

} // namespace tavlo
