#include "TavloDesign/TavloRaisedSurfaceModifier.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloIncreasedContrastBorderModifier.h"
#include "TavloDesign/TavloShadowModifier.h"

namespace tavlo {

ui::View TavloRaisedSurfaceModifier::body(ui::Context& context, const ui::View& content) const
{
    const TavloEnvironmentTraits traits(context);
    const ui::View plate = shape.shape().fill(TavloColor::surfaceRaised().color(traits.theme())).modifier(tavloShadow(TavloShadow::e2()));
    return content.background(plate).modifier(TavloIncreasedContrastBorderModifier{shape});
}

TavloRaisedSurfaceModifier tavloRaisedSurface(double cornerRadius)
{
    return TavloRaisedSurfaceModifier{TavloSurfaceShape::rounded(cornerRadius)};
}

TavloRaisedSurfaceModifier tavloRaisedCapsule()
{
    return TavloRaisedSurfaceModifier{TavloSurfaceShape::capsule()};
}

} // namespace tavlo
