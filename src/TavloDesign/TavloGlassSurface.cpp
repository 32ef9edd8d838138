/*
 * Builds a floating surface from the inside out: the content is clipped, a fill goes behind it,
 * and outlines go on top. The environment is read into traits, which choose between an opaque
 * bordered fill and the legibility layer. Clip, fill and outlines all use one shape, so their
 * edges coincide.
 */
#include "TavloDesign/TavloGlassSurface.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloShadowModifier.h"
#include "TavloDesign/TavloStroke.h"

#include "Platform/UI/Drawing/Shape.h"

namespace tavlo {

bool TavloGlassSurface::usesSolidFallback(const TavloEnvironmentTraits& traits)
{
    return traits.reduceTransparency() || traits.isIncreasedContrast();
}

ui::View TavloGlassSurface::body(ui::Context& context) const
{
    const TavloEnvironmentTraits traits(context);
    const ui::Shape shape = outline.shape().shape();
    // Clipping comes before the fill is added, so the fill's shadow can reach beyond the outline.
    const ui::View clipped = content.clipShape(shape);

    ui::View layered;
    if (usesSolidFallback(traits)) {
        const TavloShadow& shadow = traits.reduceTransparency() && drawsSolidShadow ? TavloShadow::panel() : TavloShadow::e0();
        const ui::View border = shape.strokeBorder(TavloColor::lineHairline(), traits.hairline()).allowsHitTesting(false);
        layered = clipped.background(shape.fill(TavloColor::surfaceSolid()).modifier(tavloShadow(shadow))).overlay(border);
    } else {
        layered = clipped.background(shape.fill(TavloColor::legibilityLayer()));
    }
    if (!isKeepOpen)
        return layered;
    static const TavloColorToken keepOpenAccent = TavloColor::accent().opacity(TavloStroke::keepOpenOpacity);
    return layered.overlay(shape.strokeBorder(keepOpenAccent, TavloStroke::keepOpen().width).allowsHitTesting(false));
}

} // namespace tavlo
