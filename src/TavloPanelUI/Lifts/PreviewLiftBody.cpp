#include "TavloPanelUI/Lifts/PreviewLiftBody.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Layout/ZStack.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPanelUI/Clips/ClipContentWell.h"
#include "TavloPanelUI/Preview/ImageZoomWell.h"
#include "TavloPanelUI/Preview/OpenInWindowButton.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Preview/PreviewNoteField.h"
#include "TavloPanelUI/Preview/QuickLookWell.h"
#include "TavloPanelUI/Preview/ZoomableClip.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double cornerRadius = 8;

} // namespace

ui::View PreviewLiftBody::body(ui::Context& context) const
{
    PanelModel& panel = *controller->app->panel;
    context.observe(panel.results);
    controller->observeCellStateInputs(context, id);
    const std::optional<ClipSummary> summary = panel.results.read([&](const auto& results) -> std::optional<ClipSummary> {
        const auto found = std::ranges::find(results, id, &ClipSummary::id);
        return found == results.end() ? std::nullopt : std::optional<ClipSummary>(*found);
    });
    if (!summary)
        return ui::View();
    const std::optional<ClipDetail> detail = controller->details.get(id);

    ui::View content;
    if (isZoomableImage(*summary) && !controller->shapeText(id)) {
        content = ImageZoomWell{.controller = controller.get(), .clip = *summary, .preloaded = std::nullopt, .followsPanelKeys = true};
    } else if (const std::optional<URL> url = QuickLookWell::previewURL(*summary, detail)) {
        content = ui::View(QuickLookWell{*url})
                      .clipShape(ui::RoundedRectangle(cornerRadius))
                      .modifier(tavloBorder(TavloColor::lineCard(), cornerRadius));
    } else {
        content = ClipContentWell{controller, *summary};
    }
    ui::View opened = ui::ZStack(ui::Alignment::topTrailing,
                                 {std::move(content), ui::View(OpenInWindowButton{.controller = controller.get(), .id = id}).padding(4)});
    return ui::VStack(ui::VStackLayout{.spacing = 8}, {std::move(opened), ui::View(PreviewNoteField{controller, id})})
        .padding(ui::EdgeInsets{.top = 12, .bottom = 12})
        .testTag("preview.body");
}

} // namespace tavlo
