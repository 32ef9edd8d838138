// The panel's control for recording one global shortcut into a binding its owner keeps and saves:
// the pinboard editor, the pinboard's shortcut popover and a clip's shortcut field. A click listens
// for the next combination (KeyCatcher.h: Ctrl+Q or Ctrl+W are recorded, not performed); what it
// records is judged (ShortcutJudgement.h) and shown as a refusal, as a conflict with Use Anyway and
// Record Another, or written into the binding. The binding is written only by an accepted
// combination, Backspace or Delete while listening (none), the remove button (none) and Use Anyway.
// Esc, a second click or the catcher losing the keyboard stop listening and change nothing.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/View.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"

#include <memory>
#include <optional>

namespace tavlo {

class AppModel;

struct PanelShortcutRecorder {
    std::shared_ptr<AppModel> app;
    ui::Binding<std::optional<KeyCombo>> combo;
    // The action being bound; its own binding is no conflict. None for a pinboard not made yet.
    std::optional<HotkeyAction> action;

    ui::View body(ui::Context& context) const;
    // A binding has no equality: the recorder follows every evaluation of its owner.
    bool operator==(const PanelShortcutRecorder&) const { return false; }
};

} // namespace tavlo
