/*
 * Works out how the panel looks while a drag is outside it and applies that to the content. The
 * body reads the drag, the shelf's state and the last measured size, makes an Appearance of them,
 * and takes from it both what is drawn (offset and clip) and the region the window keeps. The size
 * comes back from the geometry callback into state, so the first pass runs with an empty size.
 */
#include "TavloPanelUI/PanelLip.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Windows/WindowPlacement.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Drag/PanelDragState.h"

#include <algorithm>
#include <limits>

namespace tavlo {
namespace {

constexpr double unlimited = std::numeric_limits<double>::infinity();

// The lip's clip: the top `visible` points of the panel (infinity: all of it), its corners curved
// at `cornerRadius`.
ui::Shape TopClip(double visible, double cornerRadius)
{
    return ui::RoundedRectangle(cornerRadius).topPart(visible);
}

} // namespace

double PanelLip::lipOffset(double shelfSheetHeight, double height, DockedEdge edge)
{
    // A sheet height of 0 falls back to the content's height. A 300 point sheet moves 300 - 28 =
    // 272 points, as -272 when docked at the top; one 20 points high stays at 0.
    const double measured = shelfSheetHeight > 0 ? shelfSheetHeight : height;
    const double y = std::max(measured - shelfLip, 0.0);
    return edge == DockedEdge::top ? -y : y;
}

PanelLip::Appearance PanelLip::appearance(bool isOutside, bool isShelf, double shelfSheetHeight, double height, DockedEdge edge)
{
    if (!isOutside)
        return {0, unlimited, 0};
    // The shelf moves but stays whole; the palette below stays in place and is cut instead.
    if (isShelf)
        return {lipOffset(shelfSheetHeight, height, edge), unlimited, 0};
    return {0, paletteLip, paletteCornerRadius};
}

std::optional<ui::Rect> PanelLip::shownRegion(const Appearance& appearance, bool isOutside, ui::Size content)
{
    if (!isOutside)
        return std::nullopt;
    // Content 400 points high moved by 372 keeps 372 to 400, and moved by -372 keeps 0 to 28. A
    // palette, not moved and with 52 visible, keeps 0 to 52. The clamps hold the region inside the
    // content even when the offset exceeds its height.
    const double top = std::clamp(appearance.offset, 0.0, content.height);
    const double bottom = std::clamp(content.height + appearance.offset, 0.0, std::min(content.height, top + appearance.visible));
    return ui::Rect{{0, top}, {content.width, bottom - top}};
}

ui::View PanelLip::body(ui::Context& context, const ui::View& content) const
{
    PanelDragState& drag = *controller->dragState;
    context.observe(drag.isOutside);
    context.observe(controller->shelfSheetHeight);
    context.observe(controller->dockedEdge);
    const ui::State<ui::Size> size = context.state(ui::Size{});
    const bool isOutside = drag.isOutside.get();
    const Appearance shown =
        appearance(isOutside, controller->isShelf(), controller->shelfSheetHeight.get(), size.get().height, controller->dockedEdge.get());
    const ui::Animation motion = context.environment(ui::env::reduceMotion) ? ui::Animation::none() : TavloMotion::arrive().animation();
    const std::shared_ptr<ui::WindowPlacement> window = context.environment(ui::env::windowPlacement);
    const std::optional<ui::Rect> region = shownRegion(shown, isOutside, size.get());
    return content
        .onGeometry("",
                    [size](ui::Rect frame) {
                        // An unchanged size is not written back, so a repeated report of the same
                        // frame changes no state.
                        if (frame.size != size.get())
                            size.set(frame.size);
                    })
        .offset(0, shown.offset)
        .clipShape(TopClip(shown.visible, shown.cornerRadius))
        .animation(motion, isOutside)
        .onChange(region, [window](const auto&, const std::optional<ui::Rect>& now) {
            // Without a window placement in the environment only the drawing changes. An empty
            // region is passed on too, since that is what lifts the cut.
            if (window)
                window->setShownRegion(now);
        });
}

} // namespace tavlo
