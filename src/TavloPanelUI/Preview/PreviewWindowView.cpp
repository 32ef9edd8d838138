/*
 * Draws the inside of a preview window from the summary it was opened with and the panel's live
 * results. The summary in use decides between the zoomable image and the detail card. A task loads
 * the clip's detail through the controller, and since the body observes that detail entry, the
 * card is built again when the detail is there.
 */
#include "TavloPanelUI/Preview/PreviewWindowView.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Drawing/Shape.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPanelUI/Preview/ImageZoomWell.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/PanelRootView.h"
#include "TavloPreviews/ClipPreview.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double imageCornerRadius = 8;
constexpr double inset = 16;

// Takes its arguments by value, since a coroutine can run on after its caller has returned. If the
// controller is gone when it starts, it ends without loading; otherwise the locked pointer holds
// the controller until the load is done.
Task<void> loadDetail(std::weak_ptr<PanelController> weak, ClipID clip)
{
    if (const std::shared_ptr<PanelController> alive = weak.lock())
        co_await alive->loadDetail(clip);
}

} // namespace

ui::View PreviewWindowView::body(ui::Context& context) const
{
    PanelModel& panel = *controller->app->panel;
    context.observe(panel.results);
    context.observe(controller->details.entry(clip.id));
    const std::vector<ClipSummary> results = panel.results.get();
    const auto listed = std::find_if(results.begin(), results.end(), [&](const ClipSummary& each) { return each.id == clip.id; });
    // Both choices share the same id, so the detail looked up below fits either of them.
    const ClipSummary shown = listed == results.end() ? clip : *listed;

    ui::View content;
    // The check is made on the current summary, so a change to the clip can switch the view while
    // the window is open.
    if (ImageZoomWell::canShow(shown)) {
        content = ui::View(ImageZoomWell{.controller = controller, .clip = shown, .preloaded = std::nullopt, .followsPanelKeys = false});
    } else {
        content = ui::View(ClipPreview{shown, controller->details.get(shown.id), PreviewStyle::detail})
                      .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity})
                      .background(ui::RoundedRectangle(imageCornerRadius).fill(TavloColor::surfaceCard()))
                      .clipShape(ui::RoundedRectangle(imageCornerRadius))
                      .modifier(tavloBorder(TavloColor::lineCard(), imageCornerRadius));
    }
    // The view holds a bare pointer, so the task gets a weak one and the id instead of reaching
    // back into the view.
    const std::weak_ptr<PanelController> weak = controller->weak_from_this();
    const ClipID id = clip.id;
    // PreviewWindows opens its windows with an empty environment, so the cache and the thumbnail
    // loader are supplied here. The task's id is made from the clip's UUID, which ties the load to
    // the clip and not to each redraw.
    return content.padding(inset)
        .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity})
        .background(ui::Rectangle().fill(TavloColor::surfaceWindow()))
        .environment(previews::env::clipPreviewCache, controller->previewCache)
        .environment(previews::env::clipThumbnailLoader, PanelRootView::thumbnailLoader(controller->app->panel))
        .task(ui::ViewID("detail:" + id.uuid().uuidString()), [weak, id] { return loadDetail(weak, id); })
        .testTag("previewWindow.content");
}

} // namespace tavlo
