#include "TavloPanelUI/PanelKeyMonitor.h"

#include "Platform/UI/Color.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/KeyPress.h"
#include "Platform/UI/Shape.h"
#include "Platform/UI/WindowHandle.h"
#include "Platform/UI/WindowPlacement.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/PanelDragState.h"
#include "TavloPanelUI/PanelKeyChords.h"

namespace tavlo {

ui::View PanelKeyMonitor::body(ui::Context& context) const
{
    const ui::WindowHandle window = context.environment(ui::env::window);
    const std::weak_ptr<ui::WindowPlacement> placement = context.environment(ui::env::windowPlacement);
    const std::weak_ptr<PanelController> weak = controller;
    return ui::Rectangle()
        .fill(ui::Color{0, 0, 0, 0})
        .frame(ui::FixedFrame{.width = 0, .height = 0})
        .accessibilityHidden()
        .onKeyMonitor([weak](const ui::KeyPress& press) {
            const std::shared_ptr<PanelController> alive = weak.lock();
            if (!alive)
                return false;
            return alive->keyDown(PanelKeyChords(alive->keyMap()).read(PanelKeyPress::decoded(press)));
        })
        .onModifierKeysChange([weak](ui::EventModifiers held) {
            if (const std::shared_ptr<PanelController> alive = weak.lock())
                alive->modifiersChanged(held);
        })
        .onKeyWindowChange([weak](bool, ui::EventModifiers held) {
            if (const std::shared_ptr<PanelController> alive = weak.lock())
                alive->seedHeldModifiers(held);
        })
        .onChange(
            window,
            [weak, placement](const ui::WindowHandle&, const ui::WindowHandle& now) {
                const std::shared_ptr<PanelController> alive = weak.lock();
                if (!alive)
                    return;
                alive->dragState->window.set(now);
                // Weak, so the drag state never keeps a closed window's placement alive.
                alive->dragState->windowFrame = [placement]() -> std::optional<ui::Rect> {
                    const std::shared_ptr<ui::WindowPlacement> shown = placement.lock();
                    return shown ? shown->frame() : std::nullopt;
                };
            },
            true)
        .onDisappear([weak] {
            if (const std::shared_ptr<PanelController> alive = weak.lock()) {
                alive->dragState->window.set(ui::WindowHandle{});
                alive->dragState->windowFrame = nullptr;
            }
        });
}

} // namespace tavlo
