#include "TavloPanelUI/Lifts/PreviewLiftBody.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Layout/ZStack.h"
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
    context.observe(listed);
    if (!listed.read([&](const auto& results) { return std::ranges::find(results, id, &ClipSummary::id) != results.end(); }))
        return ui::View();
    ui::View opened = ui::ZStack(ui::Alignment::topTrailing, {well, ui::View(OpenInWindowButton{id}).padding(4)});
    return ui::VStack(ui::VStackLayout{.spacing = 8}, {std::move(opened), ui::View(PreviewNoteField{lifts, id})})
        .padding(ui::EdgeInsets{.top = 12, .bottom = 12})
        .modifier(onLiftErrand(lifts))
        .testTag("preview.body");
}

} // namespace tavlo
