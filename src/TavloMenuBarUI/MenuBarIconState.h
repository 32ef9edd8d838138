// What the tray icon shows: the glyph, the count of a paste queue and the update dot, decided from
// a reading of the application's state; and the label that is its tooltip and spoken name.
#pragma once

#include "TavloAppCore/MenuBarState.h"
#include "TavloAppCore/QueuePhase.h"
#include "TavloMenuBarUI/MenuBarGlyph.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavlo {

class AppModel;
struct MenuBarStrings;

struct MenuBarIconState {
    // What the decision reads of the models.
    struct Inputs {
        MenuBarState menuBarState;
        QueuePhase queuePhase = QueuePhase::none();
        bool isLocked = false; // the stored flag, without the automatic time-out
        bool isIgnoringNextCopy = false;
        bool copyOnlyPreference = false;
        bool hasUpdate = false;

        static Inputs read(const AppModel& model);
    };

    MenuBarGlyph glyph = MenuBarGlyph::normal;
    std::optional<std::int64_t> queueCount;
    bool showsUpdateDot = false;

    bool operator==(const MenuBarIconState&) const = default;

    static MenuBarIconState of(const Inputs& inputs);
    // The glyph's text, then ", " and the queue text, then ", " and the update text.
    std::string accessibilityLabel(const MenuBarStrings& strings) const;
};

} // namespace tavlo
