#include "TavloDesign/TavloBorderModifier.h"

#include "TavloDesign/TavloEnvironmentTraits.h"

namespace tavlo {

ui::View TavloBorderModifier::body(ui::Context& context, const ui::View& content) const
{
    const TavloEnvironmentTraits traits(context);
    const double lineWidth = width.value_or(traits.hairline());
    return content.overlay(shape.shape().strokeBorder(token.color(traits.theme()), lineWidth).allowsHitTesting(false));
}

TavloBorderModifier tavloBorder(const TavloColorToken& token, double cornerRadius, std::optional<double> width)
{
    return TavloBorderModifier{token, TavloSurfaceShape::rounded(cornerRadius), width};
}

TavloBorderModifier tavloCapsuleBorder(const TavloColorToken& token, std::optional<double> width)
{
    return TavloBorderModifier{token, TavloSurfaceShape::capsule(), width};
}

} // namespace tavlo
