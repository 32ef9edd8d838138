/*
 * Builds the stack of status rows above the clips from what the application model holds at the
 * moment. The banner row goes in unconditionally and settles its own content, while the code slot
 * and the queue strip are tested here, which is why only their two sources are observed.
 */
#include "TavloPanelUI/Palette/PaletteStatusRows.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/Stack.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloPanelUI/Clips/CodeSlotRow.h"
#include "TavloPanelUI/PanelBannerRow.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/PanelRegionModifier.h"
#include "TavloPanelUI/Queue/QueueStrip.h"

namespace tavlo {

ui::View PaletteStatusRows::body(ui::Context& context) const
{
    AppModel& app = *controller->app;
    context.observe(app.panel->oneTimeCode);
    context.observe(app.queue->state);

    std::vector<ui::View> rows{PanelBannerRow{controller}};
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
    // With a spacing of 0 the gaps come from the rows' own padding, so a row left out leaves no
    // gap.
    return ui::VStack(ui::VStackLayout{.spacing = 0}, std::move(rows));
}

} // namespace tavlo
