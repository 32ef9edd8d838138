// Stands in the footer's place while more than one clip is selected: how many are selected, the
// actions that apply to all of them (each with the keycap of its command), and a button that
// clears the selection. The buttons give up their titles when the row is too narrow; a screen
// reader still reads each title. No button is ever disabled: the commands decide.
#pragma once

#include "Platform/UI/View.h"
#include "TavloPanelUI/Controller/PanelCommand.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class Locale;
class PanelController;
class PanelKeycaps;

struct SelectionBar {
    struct Action {
        std::string title;
        std::string symbol;
        // The key of the command as the key map reads it; none when no key does it.
        std::optional<std::string> keycap;
        PanelCommand::Case command;
        bool isDestructive = false;
    };

    std::shared_ptr<PanelController> controller;
    bool isShelf = false;

    // Paste all, as plain text, queue, merge, pinboard, pin and delete, in that order.
    static std::vector<Action> actions(const PanelKeycaps& keycaps, const Locale& locale);

    ui::View body(ui::Context& context) const;
    bool operator==(const SelectionBar&) const = default;
};

} // namespace tavlo
