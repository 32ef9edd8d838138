/*
 * Animates content when firstClip changes and gives entering cards their starting offset. The body
 * gathers the conditions from the controller and the environment; the static functions turn them
 * into a curve or a transition and keep no state.
 */
#include "TavloPanelUI/Shelf/DockMotion.h"

#include "Platform/UI/Animation/AsymmetricTransition.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"
#include "TavloPanelUI/Controller/PanelController.h"

namespace tavlo {

ui::View DockMotion::Transition::apply(ui::View card) const
{
    return ui::asymmetricTransition(std::move(card), insertion, removal);
}

DockMotion::Transition DockMotion::arrivalTransition(bool reduceMotion, ui::LayoutDirection direction)
{
    if (reduceMotion)
        return {};
    // Negative x is to the left: -24 in a left-to-right layout, 24 in a right-to-left one.
    const double leading = direction == ui::LayoutDirection::leftToRight ? -arrivalOffset : arrivalOffset;
    return {{leading, 0}, {}};
}

ui::Animation DockMotion::arrivalAnimation(bool canShowArrival, bool reduceMotion)
{
    return canShowArrival ? TavloMotion::arrive().animation(reduceMotion) : ui::Animation::none();
}

ui::View DockMotion::body(ui::Context& context, const ui::View& content) const
{
    PanelModel& panel = *controller->app->panel;
    // canShowArrival is called without the context, so the panel values are registered here by
    // hand to have the body evaluated again when they change.
    context.observe(panel.phase);
    context.observe(panel.keepOpen);
    context.observe(panel.isKey);
    const bool reduceMotion = context.environment(ui::env::reduceMotion);
    return content.animation(arrivalAnimation(controller->canShowArrival(), reduceMotion), firstClip);
}

} // namespace tavlo
