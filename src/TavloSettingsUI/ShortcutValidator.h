// Whether a recorded key combination may be bound: refused outright, taken by something the user
// would lose (a conflict the user may still accept), or free. A pure function of the binding maps
// it holds; the recorder builds one from the current bindings at every key press.
//
// Two contexts: a global hotkey (system-wide) and a rebindable panel command (active only while
// the panel has the keyboard). The bindings the desktop publishes (`desktopBindings`, from
// SettingsActions::desktopBindings) are refused in both contexts with the desktop's name of the
// action, since a key the desktop takes never reaches our windows; so is a combination another
// client of the display server has grabbed, which the recorder asks the desktop about
// (SettingsActions::isHeldByDesktop) and passes in.
#pragma once

#include "TavloAppCore/SystemShortcut.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloSettings/CommandID.h"
#include "TavloSettingsUI/FixedPanelKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

namespace tavlo::settingsui {

struct ShortcutContext {
    struct Global {
        HotkeyAction action;
        bool operator==(const Global&) const = default;
    };
    struct Panel {
        CommandID command;
        bool operator==(const Panel&) const = default;
    };
    std::variant<Global, Panel> value;

    static ShortcutContext global(HotkeyAction action) { return {Global{std::move(action)}}; }
    static ShortcutContext panel(CommandID command) { return {Panel{command}}; }
    bool operator==(const ShortcutContext&) const = default;
};

struct ShortcutRefusal {
    struct ReservedBySystem {
        SystemShortcut shortcut;
        bool operator==(const ReservedBySystem&) const = default;
    };
    struct NeedsModifier {
        bool operator==(const NeedsModifier&) const = default;
    };
    // Another client of the display server (the desktop, mostly) has grabbed it.
    struct HeldByDesktop {
        bool operator==(const HeldByDesktop&) const = default;
    };
    // One of the desktop's own bindings; `action` is the desktop's name of it, empty when it
    // gives none.
    struct BoundByDesktop {
        std::string action;
        bool operator==(const BoundByDesktop&) const = default;
    };
    std::variant<ReservedBySystem, NeedsModifier, HeldByDesktop, BoundByDesktop> value;
    bool operator==(const ShortcutRefusal&) const = default;
};

struct ShortcutOwner {
    std::variant<SystemShortcut, CommandID, FixedPanelKey, HotkeyAction> value;
    bool operator==(const ShortcutOwner&) const = default;
};

struct ShortcutVerdict {
    struct Accepted {
        bool operator==(const Accepted&) const = default;
    };
    std::variant<Accepted, ShortcutRefusal, ShortcutOwner> value;

    static ShortcutVerdict accepted() { return {Accepted{}}; }
    static ShortcutVerdict refused(ShortcutRefusal refusal) { return {refusal}; }
    static ShortcutVerdict conflict(ShortcutOwner owner) { return {std::move(owner)}; }
    bool isAccepted() const { return std::holds_alternative<Accepted>(value); }
    bool operator==(const ShortcutVerdict&) const = default;
};

struct ShortcutValidator {
    std::unordered_map<HotkeyAction, KeyCombo> globalHotkeys;
    std::unordered_map<HotkeyAction, KeyCombo> itemHotkeys;
    std::unordered_map<CommandID, KeyCombo> commandBindings;
    // The desktop's own bindings with its names of their actions.
    std::unordered_map<KeyCombo, std::string> desktopBindings;

    ShortcutVerdict validate(const KeyCombo& combo, const ShortcutContext& context, bool heldByDesktop = false) const;

    // Whether the key is one of the punctuation keys the current layout moves (when it does).
    static bool isSuspended(std::uint32_t keyCode, bool suspendsPunctuation);

private:
    // The desktop's own claim on the combination: a binding it publishes (named), else a grab.
    std::optional<ShortcutVerdict> desktopVerdict(const KeyCombo& combo, bool heldByDesktop) const;
};

} // namespace tavlo::settingsui
