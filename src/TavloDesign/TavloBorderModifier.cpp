#include "TavloDesign/TavloBorderModifier.h"

#include "TavloDesign/TavloEnvironmentTraits.h"

namespace tavlo {

ui::View TavloBorderModifier::body(ui::Context& context) const
{
    const TavloEnvironmentTraits traits(context);
    const double lineWidth = width.value_or(traits.hairline());
    return content.overlay(shape.shape().strokeBorder(token.color(traits.theme()), lineWidth).allowsHitTesting(false));
}

ui::View tavloBorder(const ui::View& view, const TavloColorToken& token, double cornerRadius, std::optional<double> width)
{
    return TavloBorderModifier{view, token, TavloSurfaceShape::rounded(cornerRadius), width};
}

ui::View tavloCapsuleBorder(const ui::View& view, const TavloColorToken& token, std::optional<double> width)
{
    return TavloBorderModifier{view, token, TavloSurfaceShape::capsule(), width};
}

} // namespace tavlo
