/*
 * Draws a pinboard's disc and, when colour alone must not carry the meaning, puts the name's
 * initial on it. The environment traits decide whether the initial shows, which in turn fixes the
 * drawn size; the layers are then stacked, outlined and exposed to accessibility under the full
 * name.
 */
#include "TavloDesign/TavloPinboardDot.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloContrast.h"
#include "TavloDesign/TavloEnvironmentTraits.h"

#include "Platform/Text/LocaleCaseMapper.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"

namespace tavlo {
namespace {

constexpr double diameterShowingNoInitial = 18;
constexpr double diameterWithInitial = 12;
constexpr double initialPointSize = 8;

} // namespace

ui::View TavloPinboardDot::body(ui::Context& context) const
{
    const TavloEnvironmentTraits traits(context);
    // The comparison is strict, so a dot of exactly 18 points keeps its size and shows no initial.
    const bool showsInitial = traits.differentiateWithoutColor() && diameter < diameterShowingNoInitial;
    // The requested diameter is replaced, not just raised: an 8-point dot grows to 12 and a
    // 16-point dot shrinks to it.
    const double drawn = showsInitial ? diameterWithInitial : diameter;

    // The disc must come first, as later layers are drawn over it.
    std::vector<ui::View> layers{ui::Circle().fill(resolve(color, context))};
    if (showsInitial) {
        const std::string initial = LocaleCaseMapper(context.environment(ui::env::locale).identifier()).titlecasedInitial(name);
        const bool darkLabel = TavloContrast::prefersDarkLabel(token(color).reference(traits.appearance()));
        layers.push_back(ui::Text(initial)
                             .font(ui::Font::system(initialPointSize, ui::Font::Weight::semibold))
                             .foregroundStyle(darkLabel ? TavloColor::contentLabelDark() : TavloColor::contentLabelLight()));
    }
    // Ignoring the children keeps the initial from being read out beside the name.
    return ui::ZStack(std::move(layers))
        .frame(ui::FixedFrame{drawn, drawn})
        .overlay(ui::Circle().strokeBorder(TavloColor::ringContrastLine(), traits.pixel()))
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(name);
}

} // namespace tavlo
