/*
 * DockMotion attaches an animation keyed on the first clip to the lane as a whole, while
 * arrivalTransition gives a single item its entering and leaving effect. Both take reduced motion
 * into account, but only the lane's animation asks the controller whether arrivals may show.
 */
#include "TavloPanelUI/DockMotion.h"

#include "Platform/UI/AsymmetricTransition.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Shape.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"
#include "TavloPanelUI/PanelController.h"

namespace tavlo {

ui::View DockMotion::arrivalTransition(ui::View item, bool reduceMotion, ui::LayoutDirection direction)
{
    if (reduceMotion)
        return item.transition();
    const double towardsLeading = direction == ui::LayoutDirection::rightToLeft ? arrivalOffset : -arrivalOffset;
    // The empty second offset belongs to leaving, so the item fades where it stands.
    return ui::asymmetricTransition(std::move(item), {towardsLeading, 0}, {});
}

ui::View DockMotion::body(ui::Context& context, const ui::View& content) const
{
    PanelModel& panel = *controller->app->panel;
    // Observed before the early return, so the body also depends on these three values when it
    // returns the content unanimated.
    context.observe(panel.phase);
    context.observe(panel.keepOpen);
    context.observe(panel.isKey);
    if (!controller->canShowArrival())
        return content;
    const bool reduceMotion = context.environment(ui::env::reduceMotion);
    return content.animation(TavloMotion::arrive().animation(reduceMotion), firstClip);
}

ui::View ArrivalDot::body(ui::Context&) const
{
    return ui::Circle().fill(TavloColor::accent()).frame(ui::FixedFrame{diameter, diameter}).transition().accessibilityHidden(true);
}

} // namespace tavlo
