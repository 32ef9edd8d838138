// Why the panel opened: a link of the application's URL scheme (perhaps carrying a search text),
// one pinboard, the panel hotkey (grabbed, or run by the compositor), the menu-bar item or the peek
// strip, and whether a program asked for it (a link, D-Bus or the command-line tool) rather than the
// user's own shortcut or click. Deliberately without equality: the opening acts on it, nothing
// compares two of them.
#pragma once

#include "TavloDomain/PinboardID.h"

#include <optional>
#include <string>
#include <variant>

namespace tavlo {

struct PanelOpenSource {
    struct URLScheme {
        std::optional<std::string> query;
    };
    struct Pinboard {
        PinboardID board;
    };
    struct Hotkey {
        // Pressed where only the compositor sees keys, which ran "tavlo open": on a Wayland session
        // only such a press shows that the user's binding works in Wayland windows.
        bool throughCompositor = false;
    };
    struct MenuBar { };
    struct Peek { };

    std::variant<URLScheme, Pinboard, Hotkey, MenuBar, Peek> source;
    bool byProgram = false;
};

} // namespace tavlo
