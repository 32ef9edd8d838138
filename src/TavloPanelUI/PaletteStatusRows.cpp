/*
 * Builds the stack of status rows, from none to three, by testing the banner, the one-time code
 * and the queue in turn. `body` gathers every observation first, then asks the application model
 * for the current banner at each redraw, so the rows hold no copy of their own between redraws.
 */
#include "TavloPanelUI/PaletteStatusRows.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Stack.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloPanelUI/CodeSlotRow.h"
#include "TavloPanelUI/PanelBannerView.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/PanelRegionModifier.h"
#include "TavloPanelUI/QueueStrip.h"
#include "TavloSettings/Preferences.h"

namespace tavlo {

ui::View PaletteStatusRows::body(ui::Context& context) const
{
    AppModel& app = *controller->app;
    // The capture, permission, paste mode and issue values are not read directly below. Observing
    // them makes `body` call `panelBanners()` again when one changes; a banner source left out
    // here would not bring a redraw.
    context.observe(app.capture->state);
    context.observe(app.capture->isStarted);
    context.observe(app.capture->issue);
    context.observe(app.capture->isLowOnDisk);
    context.observe(app.permissions->status);
    context.observe(app.preferences->pasteMode);
    context.observe(app.panel->issue);
    context.observe(app.panel->oneTimeCode);
    context.observe(app.queue->state);
    // Raised when a banner is put away, which no model tells.
    const ui::State<int> dismissals = context.state(0);

    std::vector<ui::View> rows;
    // The callback captures the state handle by value and raises the stored counter. The number
    // itself is never shown: its change is what triggers the redraw in which `panelBanners()` is
    // asked again.
    if (const std::optional<PanelBanner> banner = app.panelBanners()) {
        rows.push_back(ui::View(PanelBannerView{controller, *banner, [dismissals] { dismissals.set(dismissals.get() + 1); }})
                           .padding(ui::EdgeInsets{.top = 8, .leading = 12, .bottom = 8, .trailing = 12})
                           .modifier(PanelRegionModifier{controller, PanelRegion::banner, 8}));
    }
    if (const std::optional<ClipSummary> code = app.panel->oneTimeCode.get()) {
        rows.push_back(ui::View(CodeSlotRow{controller, *code})
                           .padding(ui::EdgeInsets{.top = 4, .leading = 8, .bottom = 4, .trailing = 8})
                           .modifier(PanelRegionModifier{controller, PanelRegion::codeSlot, 10}));
    }
    if (app.queue->phase() != QueuePhase::none()) {
        rows.push_back(ui::View(QueueStrip{controller})
                           .padding(ui::EdgeInsets{.top = 4, .leading = 8, .bottom = 4, .trailing = 8})
                           .modifier(PanelRegionModifier{controller, PanelRegion::queueTray, 10}));
    }
    return ui::VStack(ui::VStackLayout{.spacing = 0}, std::move(rows));
}

} // namespace tavlo
