/*
 * Asks the application model for its current banner and wraps it in a PanelBannerView, or returns
 * an empty view. The observed values bring the row back when a model changes, and a counter in the
 * row's own state does so when a banner is closed.
 */
#include "TavloPanelUI/PanelBannerRow.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/State.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloPanelUI/PanelBannerView.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/PanelRegionModifier.h"
#include "TavloSettings/Preferences.h"

namespace tavlo {

ui::View PanelBannerRow::body(ui::Context& context) const
{
    AppModel& app = *controller->app;
    // These stand before the early return below, so a row without a banner still follows them and
    // can show one later.
    context.observe(app.capture->state);
    context.observe(app.capture->isStarted);
    context.observe(app.capture->issue);
    context.observe(app.capture->isLowOnDisk);
    context.observe(app.permissions->status);
    context.observe(app.copyOnly->chosen);
    context.observe(app.panel->issue);
    context.observe(app.queue->state);
    context.observe(app.preferences->globalHotkeys);
    if (app.hotkeys)
        context.observe(app.hotkeys->registrationErrors());
    // Raised when a banner is put away, which no model tells.
    const ui::State<int> dismissals = context.state(0);
    const std::optional<PanelBanner> banner = app.panelBanners();
    if (!banner)
        return ui::View();
    // The count's value is not used for anything shown; raising it only has the row evaluated
    // again.
    return ui::View(PanelBannerView{controller, *banner, [dismissals] { dismissals.set(dismissals.get() + 1); }})
        .padding(ui::EdgeInsets{.top = 8, .leading = 12, .bottom = bottomPadding, .trailing = 12})
        .modifier(PanelRegionModifier{controller, PanelRegion::banner, 8})
        .transition();
}

} // namespace tavlo
