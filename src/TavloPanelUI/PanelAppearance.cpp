/*
 * Watches the panel's phase from a transparent rectangle that takes no clicks, and answers a
 * change to visible with panelDidAppear. The call is handed to the environment's afterNextCommit
 * when there is one and is made directly from the change handler otherwise.
 */
#include "TavloPanelUI/PanelAppearance.h"

#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Shape.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/PanelGlass.h"

namespace tavlo {

ui::View PanelAppearance::body(ui::Context& context) const
{
    const PanelModel::Phase phase = context.observed(controller->app->panel->phase);
    const PanelFrameCommits commits = context.environment(panelFrameCommits);
    const std::weak_ptr<PanelController> weak = controller;
    return ui::Rectangle()
        .fill(ui::Color{0, 0, 0, 0})
        .accessibilityHidden()
        .allowsHitTesting(false)
        .onChange(phase, [weak, commits](const PanelModel::Phase&, const PanelModel::Phase& now) {
            if (now != PanelModel::Phase::visible)
                return;
            // The controller is locked only when this runs, which may be a frame later; if it has
            // gone by then, nothing happens.
            std::function<void()> appeared = [weak] {
                if (const std::shared_ptr<PanelController> alive = weak.lock())
                    alive->panelDidAppear();
            };
            if (commits.afterNextCommit)
                (*commits.afterNextCommit)(std::move(appeared));
            else
                appeared();
        });
}

} // namespace tavlo
