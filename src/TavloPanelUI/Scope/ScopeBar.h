// The row of scope tabs at the top of the panel: History, Pinned, Snippets and one tab per
// pinboard (manual, then smart), in a horizontally scrolling strip that fades out at both ends,
// followed by the pinboard undo button, the add button and the all-scopes button. A hairline
// divides the groups; the first nine tabs show their key hints while hints are shown.
//
// The bar loads every pinboard's clip count 0.15 s after the last change of the pinboards or of
// the organization's count revision, one count after another, and writes them in one step, only
// when they changed; a count that fails keeps the one shown before, a deleted pinboard's count is
// dropped. When the panel's scope changes (not when the bar appears) the new scope's tab is
// scrolled into sight.
#pragma once

#include "TavloPanelUI/Scope/ScopeItem.h"
#include "TavloSettings/PanelLayout.h"

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewID.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace tavlo {

class PanelController;

struct ScopeBar {
    using Counts = std::unordered_map<PinboardID, std::int64_t>;

    struct CountsKey {
        std::vector<Pinboard> boards;
        std::int64_t revision = 0;
        bool operator==(const CountsKey&) const = default;
        std::size_t hash() const;
    };

    static constexpr double spacing = 4;
    static constexpr double stripInset = 12;
    static constexpr std::size_t hintedTabs = 9;

    std::shared_ptr<PanelController> controller;
    PanelLayout layout = PanelLayout::palette;
    bool showsKeyHints = false;

    static double height(PanelLayout layout) { return layout == PanelLayout::shelf ? 30 : 32; }
    static std::vector<ScopeItem> items(std::span<const Pinboard> pinboards) { return ScopeItem::items(pinboards); }
    // Whether a divider stands before the tab at `index`: where exactly one of it and its left
    // neighbour is built in, or else exactly one of them is smart.
    static bool needsDivider(std::span<const ScopeItem> items, std::size_t index);
    // The identity a scope's tab has in the strip.
    static ui::ViewID tabID(const PanelScope& scope);
    // One load: after the debounce, the counts of the pinboards listed now, written through
    // `write` only when they differ from `current()`.
    static Task<void> loadCounts(std::weak_ptr<PanelController> controller, std::function<Counts()> current,
                                 std::function<void(Counts)> write);

    ui::View body(ui::Context& context) const;
    bool operator==(const ScopeBar&) const = default;
};

} // namespace tavlo
