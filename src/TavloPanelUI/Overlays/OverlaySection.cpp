/*
 * Wraps an overlay's content in one focusable modal section and turns its key presses into calls
 * on the controller. Each press is first read into a `PanelKeyPress`, then `overlayKey` tries its
 * cases in order; true means the key was taken, false lets it travel on. The filter and the
 * highlight live in the controller, so this code keeps no state of its own.
 */
#include "TavloPanelUI/Overlays/OverlaySection.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Input/ExitCommand.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Overlays/OverlayKeys.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeyPressMatching.h"
#include "TavloPanelUI/Keys/PanelKeyReading.h"

#include <algorithm>

namespace tavlo {
namespace {

using Modifiers = PanelKeyPress::Modifiers;
using KeyCase = PanelKeyPress::Key::Case;

// The text without its last character, not merely its last byte.
std::string withoutLastCharacter(std::string text)
{
    if (text.empty())
        return text;
    std::size_t end = text.size() - 1;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the loop steps back to the byte that
    // starts the character: for "é" (C3 A9) it goes from 1 to 0 and both bytes go.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.erase(end);
    return text;
}

// A new filter changes which row each index means, so the highlight returns to the first one.
void editFilter(PanelController& controller, std::string filter)
{
    controller.overlayFilter.set(std::move(filter));
    controller.overlayHighlight.set(0);
}

// Whether the overlay took the key. Esc is left to the exit command, chords with Ctrl to the key map.
bool overlayKey(PanelController& controller, const PanelKeyPress& press)
{
    const std::optional<PanelOverlay> overlay = controller.app->panel->overlay.get();
    if (!overlay)
        return false;
    const bool isSheet = overlay->overlayCase == PanelOverlay::Case::shortcutSheet;
    const Modifiers modifiers = press.modifiers;
    const KeyCase key = press.key.keyCase;
    if (key == KeyCase::escape)
        return false;
    if (key == KeyCase::digit && modifiers == OverlayKeys::rowModifiers) {
        // Digits count from 1 and rows from 0: digit 9 runs row 8, and digit 0 would give -1, so
        // it is passed on.
        if (press.key.digit == 0 || isSheet)
            return false;
        controller.activateOverlayRow(press.key.digit - 1, true);
        return true;
    }
    if (is(press, KeyCase::returnKey) || is(press, KeyCase::returnKey, Modifiers::alt)) {
        // Return passes false and Alt+Return true, the same flag the digits pass.
        controller.activateOverlayRow(controller.overlayHighlight.get(), !modifiers.isEmpty());
        return true;
    }
    if (is(press, KeyCase::backspace)) {
        // With an empty filter the key is still taken, but the highlight stays where it is.
        if (!controller.overlayFilter.get().empty())
            editFilter(controller, withoutLastCharacter(controller.overlayFilter.get()));
        return true;
    }
    if (is(press, KeyCase::up) || isCharacter(press, "p", Modifiers::super)) {
        controller.overlayHighlight.set(std::max<std::int64_t>(controller.overlayHighlight.get() - 1, 0));
        return true;
    }
    if (is(press, KeyCase::down) || isCharacter(press, "n", Modifiers::super)) {
        // The highlight stops at the ends and does not wrap: with three rows, 2 stays 2. With no
        // rows the inner maximum keeps it at 0 instead of -1.
        const std::int64_t last = std::max<std::int64_t>(controller.overlayRowCount() - 1, 0);
        controller.overlayHighlight.set(std::min(controller.overlayHighlight.get() + 1, last));
        return true;
    }
    // Must precede the final return, which would hand these chords with Ctrl to the key map.
    if (isSheet && (isCharacter(press, "/", Modifiers::ctrl) || isCharacter(press, "k", Modifiers::shift | Modifiers::ctrl))) {
        controller.closeOverlay();
        return true;
    }
    // Shift and Alt may be held, as they can be part of typing a character. Tab is excluded
    // because its press may carry text; it is swallowed below.
    if (!modifiers.contains(Modifiers::ctrl) && !modifiers.contains(Modifiers::super) && press.text && !press.text->empty()
        && key != KeyCase::tab) {
        editFilter(controller, controller.overlayFilter.get() + *press.text);
        return true;
    }
    return !modifiers.contains(Modifiers::ctrl);
}

} // namespace

ui::View OverlaySection::body(ui::Context&, const ui::View& content) const
{
    // The handlers hold the controller weakly, so they do not keep it alive; once it is gone, keys
    // are left untaken and the exit command does nothing.
    const std::weak_ptr<PanelController> weak = controller;
    // The overlay's rows are buttons of the one focusable view: none draws a focus ring of its own.
    return content.environment(ui::env::isFocused, false)
        .focusable()
        .onKeyPress([weak](const ui::KeyPress& press) {
            const std::shared_ptr<PanelController> alive = weak.lock();
            return alive && overlayKey(*alive, readPanelKey(*alive, press));
        })
        .focusSection(ui::FocusPresentation::modal)
        .modifier(ui::OnExitCommand{[weak] {
            if (const std::shared_ptr<PanelController> alive = weak.lock())
                alive->closeOverlay();
        }});
}

} // namespace tavlo
