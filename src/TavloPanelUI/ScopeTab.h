// The look of one scope-bar tab: a capsule holding the scope's icon or pinboard mark, its title
// (middle-truncated at 160 points), an optional clip count and an optional keycap. It knows no
// models: the wiring tab hands it the item, the title, the layout, its appearance and the click.
// It keeps its own hover flag; while it is a drop target it grows to 1.06 under the snappy motion
// (not under reduce motion).
#pragma once

#include "TavloPanelUI/ScopeItem.h"
#include "TavloSettings/PanelLayout.h"

#include "Platform/UI/View.h"

#include <functional>
#include <optional>
#include <string>

namespace tavlo {

struct ScopeTab {
    struct Appearance {
        bool isActive = false;
        bool isDropTarget = false;
        bool isSpringLoading = false;
        bool isRefusing = false;
        bool isEditing = false;
        std::optional<std::string> keyHint;
        std::optional<std::int64_t> count;
        bool operator==(const Appearance&) const = default;
    };

    static constexpr double titleMaximumWidth = 160;
    static constexpr double dropTargetScale = 1.06;

    ScopeItem item;
    std::string title;
    PanelLayout layout = PanelLayout::palette;
    Appearance appearance;
    std::function<void()> action;

    static double height(PanelLayout layout) { return layout == PanelLayout::shelf ? 26 : 28; }

    ui::View body(ui::Context& context) const;
    // The action is the same for every evaluation of one tab; only what it shows counts.
    bool operator==(const ScopeTab& other) const
    {
        return item == other.item && title == other.title && layout == other.layout && appearance == other.appearance;
    }
};

} // namespace tavlo
