/*
 * Lays a border over a view when the traits report increased contrast, and otherwise returns the
 * content itself with no extra layer.
 */
#include "TavloDesign/TavloIncreasedContrastBorderModifier.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"

namespace tavlo {

ui::View TavloIncreasedContrastBorderModifier::body(ui::Context& context, const ui::View& content) const
{
    const TavloEnvironmentTraits traits(context);
    if (!traits.isIncreasedContrast())
        return content;
    // The colour is resolved through the full theme, accent and reduced transparency included, not
    // by appearance alone.
    return content.overlay(
        shape.shape().strokeBorder(TavloColor::lineCard().color(traits.theme()), traits.hairline()).allowsHitTesting(false));
}

TavloIncreasedContrastBorderModifier tavloIncreasedContrastBorder(double cornerRadius)
{
    return TavloIncreasedContrastBorderModifier{TavloSurfaceShape::rounded(cornerRadius)};
}

} // namespace tavlo
