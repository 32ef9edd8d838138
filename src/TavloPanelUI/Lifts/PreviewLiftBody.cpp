/*
 * Lays out the preview content above a row of PreviewNoteField and OpenInWindowButton, as long as
 * the clip with this id is among the current results; otherwise it gives an empty view.
 */
#include "TavloPanelUI/Lifts/PreviewLiftBody.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/Stack.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftErrandHandler.h"
#include "TavloPanelUI/Preview/OpenInWindowButton.h"
#include "TavloPanelUI/Preview/PreviewNoteField.h"

#include <algorithm>

namespace tavlo {

ui::View PreviewLiftBody::body(ui::Context& context) const
{
    const auto& listed = lifts->reads().results();
    // The results are observed before the early return, so a body that came up empty still follows
    // the list and can show the clip if it comes back.
    context.observe(listed);
    if (!listed.read([&](const auto& results) { return std::ranges::find(results, id, &ClipSummary::id) != results.end(); }))
        return ui::View();
    const ui::View noteRow = ui::HStack(ui::HStackLayout{.alignment = ui::VerticalAlignment::center, .spacing = 8},
                                        {ui::View(PreviewNoteField{lifts, id}), ui::View(OpenInWindowButton{id})});
    return ui::VStack(ui::VStackLayout{.spacing = 8}, {well, noteRow})
        .padding(ui::EdgeInsets{.top = 12, .bottom = 12})
        .modifier(onLiftErrand(lifts))
        .testTag("preview.body");
}

} // namespace tavlo
