// The look of one scope-bar tab: a capsule holding the scope's icon or pinboard mark, its title
// (middle-truncated at 160 points), an optional clip count and an optional keycap. It knows no
// models: the wiring tab hands it the item, the title, the layout, its appearance and the click.
// It keeps its own hover flag; while it is a drop target it grows to 1.06 under the snappy motion
// (not under reduce motion). A changed count rolls its digits. While spring loading, an accent line runs once round the capsule in
// 0.6 s on the frame clock and stays closed. When it starts refusing (not on first showing), it
// shakes sideways −4, 4, −3, 3, −1.5, 0 points, a step each sixth of the shake motion's duration,
// sleeping on the injected clock; under reduce motion neither runs (the style's red border shows
// the refusal).
#pragma once

#include "TavloPanelUI/Controller/PanelTiming.h"
#include "TavloPanelUI/Scope/ScopeItem.h"
#include "TavloSettings/PanelLayout.h"

#include "Platform/UI/View.h"

#include <functional>
#include <array>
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
    static constexpr double sweepDuration = 0.6;
    static constexpr double sweepLineWidth = 1.5;
    static constexpr std::array<double, 6> shakeOffsets{-4, 4, -3, 3, -1.5, 0};

    ScopeItem item;
    std::string title;
    PanelLayout layout = PanelLayout::palette;
    Appearance appearance;
    std::function<void()> action;
    // Waits between the shake's steps; without it the tab does not shake.
    PanelTiming::Sleep sleep;

    static double height(PanelLayout layout) { return layout == PanelLayout::shelf ? 26 : 28; }

    ui::View body(ui::Context& context) const;
    // The action and the sleep are the same for every evaluation of one tab; only what it shows counts.
    bool operator==(const ScopeTab& other) const
    {
        return item == other.item && title == other.title && layout == other.layout && appearance == other.appearance;
    }
};

} // namespace tavlo
