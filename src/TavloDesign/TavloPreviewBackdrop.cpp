/*
 * Fills a rectangle with a diagonal gradient of four brand tokens, chosen by the colour scheme
 * alone.
 */
#include "TavloDesign/TavloPreviewBackdrop.h"

#include "TavloDesign/TavloColor.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"

namespace tavlo {

ui::View TavloPreviewBackdrop::body(ui::Context& context) const
{
    const TavloAppearance appearance =
        context.environment(ui::env::colorScheme) == ui::ColorScheme::dark ? TavloAppearance::dark : TavloAppearance::light;
    std::vector<ui::Color> colors;
    // The order here is the order along the gradient. Taking each token's reference value, instead
    // of resolving it in the context, keeps other environment settings out of the result.
    for (const TavloColorToken* token : {&TavloColor::brandDeep(), &TavloColor::brand(), &TavloColor::signal(), &TavloColor::brandPaper()})
        colors.push_back(token->reference(appearance).color());
    return ui::Rectangle().fill(ui::LinearGradient{ui::evenlySpaced(colors), ui::UnitPoint::topLeading(), ui::UnitPoint::bottomTrailing()});
}

} // namespace tavlo
