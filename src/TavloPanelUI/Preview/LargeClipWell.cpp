/*
 * Looks a clip up by id in the panel's current results and picks one of three wells for it, or an
 * empty view when the id is not found. The choice is made again each time the body runs, so the
 * observations at its top are what let the well change while it is on screen.
 */
#include "TavloPanelUI/Preview/LargeClipWell.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Shape.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPanelUI/Clips/ClipContentWell.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Preview/ImageZoomWell.h"
#include "TavloPanelUI/Preview/FilePreviewWell.h"
#include "TavloPanelUI/Preview/ZoomableClip.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double wellCornerRadius = 8;

} // namespace

ui::View LargeClipWell::body(ui::Context& context) const
{
    PanelModel& panel = *controller->app->panel;
    context.observe(panel.results);
    controller->observeCellStateInputs(context, id);
    // The summary is copied out of the read, so nothing below refers into the results vector.
    const std::optional<ClipSummary> summary = panel.results.read([&](const auto& results) -> std::optional<ClipSummary> {
        const auto found = std::ranges::find(results, id, &ClipSummary::id);
        return found == results.end() ? std::nullopt : std::optional<ClipSummary>(*found);
    });
    if (!summary)
        return ui::View();
    // A shape text rules out the zoom well even for a zoomable image; such a clip goes on to the
    // file check.
    if (isZoomableImage(*summary) && !controller->shapeText(id))
        return ImageZoomWell{.controller = controller.get(), .clip = *summary, .preloaded = std::nullopt, .followsPanelKeys = true};
    if (const std::optional<URL> url = FilePreviewWell::previewURL(*summary, controller->details.get(id)))
        return ui::View(FilePreviewWell{*url, controller->platform().mediaDecoding})
            .clipShape(ui::RoundedRectangle(wellCornerRadius))
            .modifier(tavloBorder(TavloColor::lineCard(), wellCornerRadius));
    return ClipContentWell{controller, *summary};
}

} // namespace tavlo
