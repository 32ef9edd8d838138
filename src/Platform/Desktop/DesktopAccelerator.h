// A key combination as a desktop writes it in its settings: the key by the symbol it types (or,
// for one key, by where it sits) and the modifiers as the design's bits (command 256 on Ctrl,
// shift 512, option 2048 on Alt, control 4096 on Super; XkbKeyCodes.h).
//
// Two spellings are read:
//   GTK accelerators, as GNOME keeps them in GSettings: modifiers in angle brackets, then an X
//     keysym name: "<Super>l", "<Primary><Alt>t", "<Shift><Super>Page_Up". <Primary>, <Control>,
//     <Ctrl> and <Ctl> are Ctrl, <Alt> and <Mod1> Alt, <Super> and <Mod4> Super, <Shift> and
//     <Shft> Shift, in any case. Letters are read lower case, as GTK keeps them. mutter's
//     "Above_Tab" names the key above Tab, whatever it types.
//   Qt key sequences, as KDE Plasma keeps them in kglobalshortcutsrc: words joined by "+", the
//     modifiers Ctrl, Alt, Shift and Meta (Super), then Qt's name of the key ("Meta+L",
//     "Ctrl+Alt+T", "Meta+PgUp", "Ctrl++"); "Meta" alone is the Super key pressed alone, which
//     holds Super while it is down.
// A combination with any other modifier (<Meta>, <Hyper>, <Release>, Qt's "Num"), or a key these
// names do not know, is no combination: it cannot be told apart from one on our keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavlo {

struct DesktopAccelerator {
    // The design's modifier bits.
    static constexpr std::uint32_t ctrl = 256, shift = 512, alt = 2048, super = 4096;

    // The X keysym the key types; 0 for a key named by where it sits.
    std::uint32_t keysym = 0;
    // The evdev code of a key named by where it sits.
    std::optional<std::uint32_t> evdevCode;
    std::uint32_t modifiers = 0;

    bool operator==(const DesktopAccelerator&) const = default;

    static std::optional<DesktopAccelerator> fromGtk(std::string_view text);
    static std::optional<DesktopAccelerator> fromQt(std::string_view text);
};

} // namespace tavlo
