#include "TavloDesign/TavloRaisedSurfaceModifier.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloIncreasedContrastBorderModifier.h"
#include "TavloDesign/TavloShadowModifier.h"

namespace tavlo {

ui::View TavloRaisedSurfaceModifier::body(ui::Context& context) const
{
    const TavloEnvironmentTraits traits(context);
    const ui::View plate = tavloShadow(shape.shape().fill(TavloColor::surfaceRaised().color(traits.theme())), TavloShadow::e2());
    return TavloIncreasedContrastBorderModifier{content.background(plate), shape};
}

ui::View tavloRaisedSurface(const ui::View& view, double cornerRadius)
{
    return TavloRaisedSurfaceModifier{view, TavloSurfaceShape::rounded(cornerRadius)};
}

ui::View tavloRaisedCapsule(const ui::View& view)
{
    return TavloRaisedSurfaceModifier{view, TavloSurfaceShape::capsule()};
}

} // namespace tavlo
