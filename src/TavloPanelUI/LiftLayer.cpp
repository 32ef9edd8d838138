/*
 * Lays out an open Lift as header, body and footer with a hairline between them, all inside a
 * LiftSurface. A switch on the Lift's case picks the body, and each body takes from the payload
 * only what it needs. The surface is also handed the title that the header shows, so both come
 * from the same function.
 */
#include "TavloPanelUI/LiftLayer.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Proposal.h"
#include "Platform/UI/Shape.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/ZStack.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/ImageZoomWell.h"
#include "TavloPanelUI/InfoLiftBody.h"
#include "TavloPanelUI/LiftFooter.h"
#include "TavloPanelUI/LiftHeader.h"
#include "TavloPanelUI/LiftSurface.h"
#include "TavloPanelUI/MergeLiftBody.h"
#include "TavloPanelUI/OpenInWindowButton.h"
#include "TavloPanelUI/SplitLiftBody.h"
#include "TavloPanelUI/TransformLiftBody.h"
#include "TavloPreviews/ClipPreview.h"

#include <algorithm>


namespace tavlo {
namespace {

// Only the height is fixed, leaving the width to the stack. The layer uses this twice, so a lookup
// by the tag matches two lines.
ui::View hairline()
{
    return ui::Rectangle().fill(TavloColor::lineHairline()).frame(ui::FixedFrame{.height = 1}).testTag("lift.hairline");
}

// The Preview Lift's clip until the Lift's own body lands: an image clip in its zoom well, which
// follows the panel's zoom keys, else the detail preview; and the button that opens the clip in a
// window of its own.
ui::View previewBody(const std::shared_ptr<PanelController>& controller, const ClipID& clip)
{
    // Works on a copy of the results, so `found` stays valid until the function returns.
    const std::vector<ClipSummary> results = controller->app->panel->results.get();
    const auto found = std::find_if(results.begin(), results.end(), [&](const ClipSummary& each) { return each.id == clip; });
    // A clip that has left the results gives an empty view, without the window button.
    if (found == results.end())
        return ui::View();
    ui::View content;
    if (ImageZoomWell::canShow(*found)) {
        // The zoom well and the window button receive a bare pointer and own no share of the
        // controller, so it has to outlive them.
        content = ImageZoomWell{.controller = controller.get(), .clip = *found, .preloaded = std::nullopt, .followsPanelKeys = true};
    } else {
        const auto details = controller->details.get();
        const auto detail = details.find(clip);
        // A clip whose detail is not in the map is still previewed, from its summary alone.
        content = ClipPreview{*found, detail == details.end() ? std::nullopt : std::optional<ClipDetail>(detail->second), PreviewStyle::detail};
    }
    // The id is the clip's own, so moving to another clip gives the preview a different view
    // identity.
    return ui::ZStack(ui::Alignment::topTrailing,
                      {content.padding(12), ui::View(OpenInWindowButton{.controller = controller.get(), .id = clip}).padding(16)})
        .id(ui::ViewID(clip.uuid().uuidString()));
}

// The alternative read from the payload must be the one the case stores: a list for transform, a
// single clip for info and preview. A mismatch makes `std::get` throw.
ui::View liftBody(const std::shared_ptr<PanelController>& controller, const PanelLift& lift)
{
    switch (lift.liftCase) {
    case PanelLift::Case::transform:
        return TransformLiftBody{controller, std::get<std::vector<ClipID>>(lift.payload)};
    case PanelLift::Case::merge:
        return MergeLiftBody{controller};
    case PanelLift::Case::split:
        return SplitLiftBody{controller};
    case PanelLift::Case::info:
        return ui::View(InfoLiftBody{controller, std::get<ClipID>(lift.payload)}).id(ui::ViewID(std::get<ClipID>(lift.payload).uuid().uuidString()));
    case PanelLift::Case::preview:
        return previewBody(controller, std::get<ClipID>(lift.payload));
    case PanelLift::Case::edit:
    case PanelLift::Case::fillIn:
        break;
    }
    return ui::View();
}

} // namespace

ui::View LiftLayer::body(ui::Context& context) const
{
    // Returns before the header and footer are built, so a fill-in Lift gets a bare surface with
    // an empty title.
    if (lift.liftCase == PanelLift::Case::fillIn)
        return LiftSurface{isShelf, ui::View(), ""};
    // The title passed to the surface reads the transform steps and the chain name from this
    // state, so the layer has to be built again when they change.
    context.observe(controller->lifts);
    // Header and footer have fixed heights, and the body's unbounded maximum lets it fill what is
    // left, holding the footer at the bottom. The footer's height depends on whether the Lift lies
    // over the shelf.
    return LiftSurface{isShelf,
                       ui::VStack(ui::VStackLayout{.spacing = 0},
                                  {ui::View(LiftHeader{controller, lift}).frame(ui::FixedFrame{.height = headerHeight}).testTag("lift.header"),
                                   hairline(),
                                   liftBody(controller, lift).frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity}).testTag("lift.body"),
                                   hairline(),
                                   ui::View(LiftFooter{controller, lift})
                                       .frame(ui::FixedFrame{.height = isShelf ? shelfFooterHeight : paletteFooterHeight})
                                       .testTag("lift.footer")}),
                       LiftHeader::title(*controller, lift, context.environment(ui::env::locale))};
}

} // namespace tavlo
