#include "Platform/UI/DragDrop/DragSource.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/DragDrop/DragContent.h"
#include "Platform/UI/DragDrop/DragGesture.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Drawing/ViewPainter.h"

namespace tavlo::ui {
namespace {

// Drag images look alike from drag to drag (cards of one size and tilt): one renderer draws them
// all, so its blurred shadows and decoded images serve the next drag. It measures with the shared
// measurer, which measures as every other does. Never destroyed, so nothing of Qt's is released
// after the application object is gone.
OffscreenRenderer& dragImageRenderer()
{
    static auto* renderer = new OffscreenRenderer(ViewPainter::sharedMeasurer());
    return *renderer;
}

} // namespace

std::optional<RasterImage> renderDragImage(const DragPreview& preview, double scale, ColorScheme scheme, const TextMeasurer* measurer)
{
    // A tree measured without Qt cannot be drawn.
    if (dynamic_cast<const QtTextMeasurer*>(measurer) == nullptr || preview.size.width <= 0 || preview.size.height <= 0)
        return std::nullopt;
    EnvironmentValues environment;
    environment = environment.with(env::colorScheme, scheme);
    return dragImageRenderer().render(preview.view, preview.size, RenderOptions{.scale = scale}, environment);
}

View DragSource::body(Context& context, const View& content) const
{
    const std::shared_ptr<DragStarter> starter = context.environment(env::dragStarter);
    const double scale = context.environment(env::displayScale);
    const ColorScheme scheme = context.environment(env::colorScheme);
    const TextMeasurer* measurer = context.environment(env::textMeasurer);
    // Whether this gesture already started its drag; shared by the callbacks of every evaluation.
    const std::shared_ptr<bool> started = *context.state(std::make_shared<bool>(false));
    // The content's size as last laid out: without a preview of its own, the drag shows the view.
    const std::shared_ptr<Size> laidOut = *context.state(std::make_shared<Size>());
    DragSource source = *this;
    if (!source.preview)
        source.preview = [view = content, laidOut]() -> std::optional<DragPreview> { return DragPreview{view, *laidOut}; };
    return content.onGeometry("", [laidOut](Rect frame) { *laidOut = frame.size; })
        .modifier(DragGesture{
            .minimumDistance = minimumDistance,
            .changed =
                [source, starter, scale, scheme, measurer, started](const DragValue&) {
                    if (*started || !starter || !source.content)
                        return;
                    *started = true;
                    DragRequest request{.content = source.content(), .imageScale = scale};
                    if (const std::optional<DragPreview> preview = source.preview())
                        request.image = renderDragImage(*preview, scale, scheme, measurer);
                    // The drag takes the release from the window, so its end also ends the gesture.
                    request.ended = [started, ended = source.ended](bool dropped) {
                        *started = false;
                        if (ended)
                            ended(dropped);
                    };
                    starter->beginDrag(std::move(request));
                },
            .ended = [started](const DragValue&) { *started = false; },
        });
}

} // namespace tavlo::ui
