// Two views of the footer row. `PrimaryAction` tells what Return does now, after the Enter keycap:
// fill in a snippet, nothing for a clip whose file is gone, or by the destination paste into a
// named application, copy and tell the user to paste themselves with the key that window takes
// (offering to enable pasting where the desktop allows it), copy because secure input is on there,
// copy because Tavlo's keys cannot reach the window in front on this desktop, or only copy.
// `ShapeControl` shows the paste shape of the focused clip with the Tab keycap, opens a menu of
// the offered shapes, and says why the shape was picked.
#pragma once

#include "Platform/UI/View.h"
#include "TavloPanelUI/PopUpMenu.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class Locale;
class PanelController;

struct PrimaryAction {
    enum class Kind { fillIn, missingFile, paste, copyOnly, secureInput, outOfReach, copy };

    std::shared_ptr<PanelController> controller;

    static Kind kind(const PanelController& controller);

    ui::View body(ui::Context& context) const;
    bool operator==(const PrimaryAction&) const = default;
};

struct ShapeControl {
    std::shared_ptr<PanelController> controller;
    bool showsName = true;
    bool showsReason = true;

    // "remembered for Notes", "you chose"; none without a resolution or for the default shape.
    static std::optional<std::string> reasonText(const PanelController& controller, const Locale& locale);
    // One entry per offered shape, in order, the current one checked; each chooses its shape.
    static std::vector<PopUpMenu::Item> menuItems(const std::shared_ptr<PanelController>& controller, const Locale& locale);

    ui::View body(ui::Context& context) const;
    bool operator==(const ShapeControl&) const = default;
};

} // namespace tavlo
