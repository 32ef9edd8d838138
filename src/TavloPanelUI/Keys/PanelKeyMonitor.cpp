/*
 * Ties the window's key events to the controller through an invisible view, whose two press
 * handlers both decode with `readPanelKey`, so a press is read the same way before and after
 * focus.
 */
#include "TavloPanelUI/Keys/PanelKeyMonitor.h"

#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Input/WindowKeys.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeyReading.h"

namespace tavlo {

ui::View PanelKeyMonitor::body(ui::Context& context) const
{
    // The handlers capture this weak pointer, so handlers that outlive the controller find it gone
    // and do nothing.
    const std::weak_ptr<PanelController> weak = controller;
    // Read while the body runs and captured by value, as the handler gets only the press. The
    // first handler needs no direction.
    const ui::LayoutDirection direction = context.environment(ui::env::layoutDirection);
    return ui::Rectangle()
        .fill(ui::Color{0, 0, 0, 0})
        .frame(ui::FixedFrame{.width = 0, .height = 0})
        .accessibilityHidden()
        .modifier(ui::WindowKeys{.first =
                                     [weak](const ui::KeyPress& press) {
                                         const std::shared_ptr<PanelController> alive = weak.lock();
                                         if (!alive)
                                             return ui::WindowKeyAnswer::pass;
                                         // The answer has three states: none passes the press on,
                                         // true consumes it, and false leaves it to the focused
                                         // view. Testing the optional alone would confuse false
                                         // with true.
                                         const std::optional<bool> answer = alive->claimKey(readPanelKey(*alive, press));
                                         if (!answer)
                                             return ui::WindowKeyAnswer::pass;
                                         return *answer ? ui::WindowKeyAnswer::consume : ui::WindowKeyAnswer::leaveToFocus;
                                     },
                                 .afterFocus =
                                     [weak, direction](const ui::KeyPress& press) {
                                         const std::shared_ptr<PanelController> alive = weak.lock();
                                         // With the controller gone this is false, so the press
                                         // counts as not handled.
                                         return alive && alive->keyLeftByFocus(readPanelKey(*alive, press), direction);
                                     }})
        .onModifierKeysChange([weak](ui::EventModifiers before, ui::EventModifiers now) {
            if (const std::shared_ptr<PanelController> alive = weak.lock())
                alive->modifiersChanged(before, now);
        });
}

} // namespace tavlo
