/*
 * Wraps a clip cell's content in up to two modifiers, depending on the controller's state. `body`
 * asks `choice` which of them apply, then adds the frame report first and the drop target around
 * it. The report sends the card's middle back to the controller.
 */
#include "TavloPanelUI/Clips/ClipCellSupport.h"

#include "Platform/UI/Context.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Drag/ClipReorderDrop.h"
#include "TavloPanelUI/Shelf/FloatingShelfLayout.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloSettings/Preferences.h"

namespace tavlo {

ui::View FloatingAnchorReport::body(ui::Context&, const ui::View& content) const
{
    // Held weakly, so the geometry callback does not keep the controller alive and a late report
    // does nothing.
    const std::weak_ptr<PanelController> weak = controller;
    return content.onGeometry(FloatingShelfLayout::coordinateSpace, [weak, id = id](ui::Rect frame) {
        if (const std::shared_ptr<PanelController> alive = weak.lock())
            alive->reportAnchorCard(id, frame.minX() + frame.width() / 2);
    });
}

ClipCellSupport::Choice ClipCellSupport::choice(bool isShelf, const std::optional<ClipID>& anchorCard, const ClipID& clip,
                                                bool allowsReorder)
{
    // The anchor is always a shelf card, so its drop target runs horizontally like every card's.
    const bool isAnchor = isShelf && anchorCard == clip;
    // The optional carries two answers: false means a vertical drop target and nullopt means none.
    // `body` therefore tests whether a value is present, not whether it is true.
    return {isAnchor, allowsReorder ? std::optional<bool>(isShelf) : std::nullopt};
}

ui::View ClipCellSupport::body(ui::Context& context, const ui::View& content) const
{
    PanelController& owner = *controller;
    PanelModel& panel = *owner.app->panel;
    // This body reads none of the observed values itself; its choice comes through `anchorCard`
    // and `allowsReorder` on the controller.
    context.observe(owner.floatsLifts);
    context.observe(owner.sheetsCanFloat);
    context.observe(panel.layoutInEffect);
    context.observe(owner.organization->snippetEditor);
    context.observe(panel.lift);
    context.observe(panel.overlay);
    context.observe(panel.focused);
    context.observe(panel.panelScope);
    context.observe(panel.queryText);
    context.observe(owner.app->preferences->pinnedSort);
    // A palette row passes no anchor, so the controller is not even asked for one.
    const Choice chosen = choice(isShelf, isShelf ? owner.anchorCard() : std::nullopt, clip, owner.allowsReorder());
    ui::View supported = content;
    if (chosen.reportsFrame)
        supported = supported.modifier(FloatingAnchorReport{controller, clip});
    if (chosen.reorderIsHorizontal)
        supported = supported.modifier(ClipReorderDrop{controller, clip, *chosen.reorderIsHorizontal, 0});
    return supported;
}

} // namespace tavlo
