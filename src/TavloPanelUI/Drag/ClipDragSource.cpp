/*
 * Wraps a cell's content in a drag gesture that, once the pointer has moved far enough, hands a
 * DragWindow and the gesture's modifiers to the shared chrome. The window is filled from the
 * environment while body runs, so the chrome can draw the drag image later without a view context.
 */
#include "TavloPanelUI/Drag/ClipDragSource.h"

#include "Platform/UI/Drawing/ColorScheme.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/DragDrop/DragGesture.h"
#include "Platform/UI/DragDrop/DragSource.h"
#include "Platform/UI/EnvironmentKeys.h"

namespace tavlo {

ui::View ClipDragSource::body(ui::Context& context, const ui::View& content) const
{
    const double scale = context.environment(ui::env::displayScale);
    const ui::ColorScheme scheme = context.environment(ui::env::colorScheme);
    // The render callback keeps this raw pointer, so the measurer must outlive every copy of the
    // window.
    const ui::TextMeasurer* measurer = context.environment(ui::env::textMeasurer);
    const Locale locale = context.environment(ui::env::locale);
    const ClipChrome::DragWindow window{.starter = context.environment(ui::env::dragStarter),
                                        .isButtonDown = [] { return ui::isLeftMouseButtonDown(); },
                                        .render =
                                            [scale, scheme, measurer, locale](const ClipDragPreview& preview) {
                                                // renderDragImage is given no locale, so the locale
                                                // is set on the preview view itself.
                                                return ui::renderDragImage(
                                                    ui::DragPreview{ui::View(preview).environment(ui::env::locale, locale), preview.size()},
                                                    scale, scheme, measurer);
                                            },
                                        .scale = scale};
    return content.modifier(
        ui::DragGesture{.minimumDistance = minimumDistance, .changed = [dragged = chrome, window](const ui::DragValue& value) {
                            dragged->beginDrag(window, value.modifiers);
                        }});
}

} // namespace tavlo
