/*
 * Builds an invisible view without size whose two handlers pass key presses and modifier changes
 * on to the controller.
 */
#include "TavloPanelUI/PanelKeyMonitor.h"

#include "Platform/UI/Color.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/KeyPress.h"
#include "Platform/UI/Shape.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/PanelKeyChords.h"

namespace tavlo {

ui::View PanelKeyMonitor::body(ui::Context&) const
{
    const std::weak_ptr<PanelController> weak = controller;
    return ui::Rectangle()
        .fill(ui::Color{0, 0, 0, 0})
        .frame(ui::FixedFrame{.width = 0, .height = 0})
        .accessibilityHidden()
        .onKeyMonitor([weak](const ui::KeyPress& press) {
            const std::shared_ptr<PanelController> alive = weak.lock();
            // With the controller gone the press is not consumed and goes on to the focused
            // control.
            if (!alive)
                return false;
            // The chords are built anew for each press, so a changed key map counts from the next
            // one.
            return alive->keyDown(PanelKeyChords(alive->keyMap()).read(PanelKeyPress::decoded(press)));
        })
        .onModifierKeysChange([weak](ui::EventModifiers before, ui::EventModifiers now) {
            if (const std::shared_ptr<PanelController> alive = weak.lock())
                alive->modifiersChanged(before, now);
        });
}

} // namespace tavlo
