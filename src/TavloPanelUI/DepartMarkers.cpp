/*
 * Both markers write into one PanelController: the root marker sets the window, and the source
 * marker sets the clip and frame on geometry reports. They share one space name, so the stored
 * frame is relative to the content the root marker wraps.
 */
#include "TavloPanelUI/DepartMarkers.h"

#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Windows/WindowPlacement.h"
#include "TavloPanelUI/Controller/PanelController.h"

namespace tavlo {
namespace {

constexpr const char* departRootSpace = "tavlo.departRoot";

} // namespace

ui::View DepartRootMarker::body(ui::Context& context, const ui::View& content) const
{
    const std::shared_ptr<ui::WindowPlacement> window = context.environment(ui::env::windowPlacement);
    // Compares owners first, so repeated passes with the same window write nothing.
    if (controller->departRoot.lock() != window)
        controller->departRoot = window;
    return content.coordinateSpace(departRootSpace);
}

ui::View departSourceMarker(const ClipID& clip, bool isActive, const std::shared_ptr<PanelController>& controller)
{
    // An inactive cell reports nothing, and the last stored source stays.
    if (!isActive)
        return ui::View();
    const std::weak_ptr<PanelController> weak = controller;
    return ui::Rectangle()
        .fill(ui::Color{0, 0, 0, 0})
        .allowsHitTesting(false)
        .accessibilityHidden()
        .onGeometry(departRootSpace, [weak, clip](ui::Rect frame) {
            if (const std::shared_ptr<PanelController> alive = weak.lock())
                alive->departSource.set(DepartSource{clip, frame});
        });
}

} // namespace tavlo
