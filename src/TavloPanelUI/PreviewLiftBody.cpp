/*
 * Builds the body of the lift for one clip ID: a content view with the note field below it. It
 * looks the clip up in the panel's results on each evaluation, then takes the first content that
 * applies: the zoomable thumbnail, the Quick Look well for a URL, or the general content well. The
 * thumbnail is loaded by a task that writes into view state.
 */
#include "TavloPanelUI/PreviewLiftBody.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Shape.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/ZoomableImage.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPanelUI/ClipContentWell.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/PreviewNoteField.h"
#include "TavloPanelUI/QuickLookWell.h"
#include "TavloPanelUI/ZoomableClip.h"
#include "TavloPreviews/ClipThumbnailLoader.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double cornerRadius = 8;

// The parameters are taken by value because a coroutine keeps them in its own frame across the
// wait; references could outlive what they name. When nothing loads, the state is left as it was.
Task<void> loadThumbnail(ClipThumbnailLoader loader, ClipSummary clip, ui::State<std::optional<ui::Image>> image)
{
    const std::optional<CGImageBox> loaded = co_await loader.load(clip, ThumbnailSize::preview);
    if (loaded && loaded->image)
        image.set(ui::Image::fromBitmap(loaded->image));
}

// The clip's preview thumbnail in the zoomable image, until the image zoom well of the preview
// windows takes its place.
struct ThumbnailZoom {
    ClipSummary clip;

    ui::View body(ui::Context& context) const
    {
        const ui::State<std::optional<ui::Image>> image = context.state(std::optional<ui::Image>());
        const ClipThumbnailLoader loader = context.environment(previews::env::clipThumbnailLoader);
        const ClipSummary summary = clip;
        // The picture is empty until the task sets it. The task's ID contains the clip's, so
        // different clips have different tasks.
        return ui::ZoomableImage({.image = image.get(), .accessibilityLabel = clip.title.value_or(clip.previewText)})
            .task(ui::ViewID("thumbnail:" + clip.id.uuid().uuidString()), [loader, summary, image] { return loadThumbnail(loader, summary, image); })
            .testTag("preview.image");
    }
    bool operator==(const ThumbnailZoom&) const = default;
};

} // namespace

ui::View PreviewLiftBody::body(ui::Context& context) const
{
    PanelModel& panel = *controller->app->panel;
    context.observe(panel.results);
    context.observe(controller->details);
    controller->observeCellStateInputs(context);
    // The summary is copied out of the results, so nothing below holds a reference into a list
    // that may change.
    const std::optional<ClipSummary> summary = panel.results.read([&](const auto& results) -> std::optional<ClipSummary> {
        const auto found = std::ranges::find(results, id, &ClipSummary::id);
        return found == results.end() ? std::nullopt : std::optional<ClipSummary>(*found);
    });
    // A clip that has left the results gives an empty view, without a note field.
    if (!summary)
        return ui::View();
    const auto& details = controller->details.get();
    const auto loaded = details.find(id);
    const std::optional<ClipDetail> detail = loaded == details.end() ? std::nullopt : std::optional<ClipDetail>(loaded->second);

    ui::View content;
    // The order decides: an image with a shape text skips the zoomable picture, and so does a
    // sensitive one; both then go on to the URL test and, without a URL, to the content well.
    if (isZoomableImage(*summary) && !controller->shapeText(id)) {
        content = ThumbnailZoom{*summary};
    } else if (const std::optional<URL> url = QuickLookWell::previewURL(*summary, detail)) {
        content = ui::View(QuickLookWell{*url})
                      .clipShape(ui::RoundedRectangle(cornerRadius))
                      .modifier(tavloBorder(TavloColor::lineCard(), cornerRadius));
    } else {
        content = ClipContentWell{controller, *summary};
    }
    return ui::VStack(ui::VStackLayout{.spacing = 8}, {std::move(content), ui::View(PreviewNoteField{controller, id})})
        .padding(ui::EdgeInsets{.top = 12, .bottom = 12})
        .testTag("preview.body");
}

} // namespace tavlo
