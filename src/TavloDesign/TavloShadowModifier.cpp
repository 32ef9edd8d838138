// Casting the layers of a shadow token.
#include "TavloDesign/TavloShadowModifier.h"

#include "TavloDesign/TavloEnvironmentTraits.h"

namespace tavlo {

ui::View TavloShadowModifier::body(ui::Context& context, const ui::View& content) const
{
    const TavloEnvironmentTraits traits(context);
    const std::vector<TavloShadow::Layer>& layers = shadow.layers(traits.appearance());
    ui::View shadowed = content;
    for (std::size_t index = 0; index < 2; ++index) {
        if (index >= layers.size()) {
            shadowed = shadowed.shadow(ui::Color{0, 0, 0, 0}, 0);
            continue;
        }
        const TavloShadow::Layer& layer = layers[index];
        shadowed = shadowed.shadow(layer.color.color(), layer.blur * 0.5, 0, layer.y);
    }
    return shadowed;
}

TavloShadowModifier tavloShadow(const TavloShadow& shadow)
{
    return TavloShadowModifier{shadow};
}

} // namespace tavlo
