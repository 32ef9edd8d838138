// One target of the drop rail: its symbol and title (Merge reads "Drop more clips to merge" while
// exactly one clip waits on it, and speaks that too), 28 points high in the palette and 32 in the
// shelf. While the drag is over it: primary text, the target's tinted fill, a solid outline
// instead of the dashed one, and a 1.06 scale unless motion is reduced; the change follows the
// "snappy" motion. A drop target for clip references (DropRailDelegate.h), one accessibility
// element.
#pragma once

#include "Platform/Text/Locale.h"
#include "Platform/UI/View.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloPanelUI/Drag/PanelDragState.h"

#include <memory>
#include <string>

namespace tavlo {

class PanelController;

// A capsule outline: solid in the drop-target stroke while hovered, else the dashed border.
struct DropRailOutline {
    bool hovered = false;
    TavloColorToken border;
    double radius = 0;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const DropRailOutline&) const = default;
};

struct DropRailButton {
    static constexpr double paletteHeight = 28;
    static constexpr double shelfHeight = 32;
    static constexpr double hoveredScale = 1.06;

    std::shared_ptr<PanelController> controller;
    DropRailTarget target = DropRailTarget::queue;
    bool isShelf = false;

    static std::string title(DropRailTarget target, const Locale& locale);
    static std::string symbol(DropRailTarget target);
    std::string label(const Locale& locale) const;

    ui::View body(ui::Context& context) const;
    bool operator==(const DropRailButton&) const = default;
};

} // namespace tavlo
