// What the panel's shortcut recorder makes of a recorded combination, as pure decisions over the
// models: a refusal line, a conflict line the user may override, or the combination accepted.
//
// - Without Ctrl, Alt or Super (no modifier, or Shift alone) it is refused.
// - A combination the system always keeps is refused naming it; one the system merely uses is a
//   conflict naming it.
// - A combination another of the user's bindings holds is a conflict naming its owner: the
//   pinboard's name (even empty), the snippet's title when not empty, else "another command". The
//   bindings are the global hotkeys preference, then the profile's bindings for actions the
//   preference does not bind; `action`'s own binding never conflicts.
// Main thread (reads the models' current values).
#pragma once

#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"

#include <optional>
#include <string>

namespace tavlo {

class AppModel;
class Locale;

struct ShortcutConflict {
    KeyCombo combo;
    std::string line;
    bool operator==(const ShortcutConflict&) const = default;
};

struct ShortcutJudgement {
    std::optional<std::string> refusal;
    std::optional<ShortcutConflict> conflict;
    // Set exactly when neither of the above is.
    std::optional<KeyCombo> accepted;

    bool operator==(const ShortcutJudgement&) const = default;

    static ShortcutJudgement judge(const KeyCombo& candidate, const std::optional<HotkeyAction>& action, const AppModel& app,
                                   const Locale& locale);
    // The name of what else holds `candidate`, or none.
    static std::optional<std::string> ownerName(const KeyCombo& candidate, const std::optional<HotkeyAction>& action, const AppModel& app,
                                                const Locale& locale);
};

} // namespace tavlo
