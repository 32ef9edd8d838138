// The control for a clip's own global shortcut (the hotkey that pastes this clip), with the hint
// "Pastes this clip from any app." under it. Recording, refusals and conflicts are the shortcut
// recorder's: the field takes it from `clipShortcutRecorder` in the environment, which the
// organization's views fill; until they do, the field shows the binding the Linux way
// ("Ctrl+Alt+K") with a button that removes it.
//
// `combo` starts from the binding stored when the field was made and then follows the recorder.
// The starting value is not saved; every later change is, in the order the changes were made: each
// save waits for the one before, so recording and then quickly removing never stores the older
// value last. A failed save puts `combo` back to the binding that is stored and reports the issue
// through the Info Lift's controller, in the panel's status line, so the field never shows a shortcut that is not bound.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"

#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

class LiftController;

// Builds the shortcut recorder for an action over a binding of its combination; equal when it is
// the same builder.
struct ClipShortcutRecorder {
    std::shared_ptr<const std::function<ui::View(ui::Binding<std::optional<KeyCombo>> combo, HotkeyAction action)>> make;

    bool operator==(const ClipShortcutRecorder&) const = default;
};
inline const ui::EnvironmentKey<ClipShortcutRecorder> clipShortcutRecorder{"clipShortcutRecorder", ClipShortcutRecorder{}};

struct ClipShortcutField {
    std::shared_ptr<LiftController> lifts;
    ClipID id;
    std::optional<KeyCombo> startingCombo;

    ui::View body(ui::Context& context) const;
    bool operator==(const ClipShortcutField&) const = default;
};

} // namespace tavlo
