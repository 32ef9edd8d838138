/*
 * Builds the row from the organization's pinboards and the panel's scope, and keeps the clip
 * counts and the drag feedback its tabs share as view state. The pinboards and the count revision
 * are hashed into the identity of a background task. When that identity changes, loadCounts runs,
 * and its result goes back into the counts state and from there into the tabs. The strip scrolls
 * to the current tab by the identity that tabID gives it, so tabs and scroll target must both use
 * that function.
 */
#include "TavloPanelUI/Scope/ScopeBar.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/HorizontalScrollView.h"
#include "Platform/UI/Layout/Stack.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"
#include "TavloDomain/HashCombiner.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeyChords.h"
#include "TavloPanelUI/Organization/PinboardUndoButton.h"
#include "TavloPanelUI/Scope/ScopeAddButton.h"
#include "TavloPanelUI/Scope/ScopeBarTab.h"
#include "TavloPanelUI/Scope/ScopeDivider.h"
#include "TavloPanelUI/Scope/ScopeDragState.h"
#include "TavloPanelUI/Scope/ScopeFadeMask.h"
#include "TavloPanelUI/Scope/ScopeOverflowButton.h"
#include "TavloPanelUI/Scope/ScopeSwipeMonitor.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr Duration countDebounce = Duration::milliseconds(150);

// The chord that selects the tab at `index` (Super+Ctrl+1 for the first), as the panel reads it.
std::string tabKeyHint(const PanelKeyChords& chords, std::size_t index)
{
    using Mods = PanelKeyPress::Modifiers;
    // Indexes start at 0 and digit keys at 1, so index 8 gives the digit 9. Callers stay below
    // hintedTabs, since index 9 would ask for a digit 10.
    return chords.keycapText(PanelKeyPress::Key::digitKey(static_cast<int>(index) + 1), Mods(Mods::super) | Mods(Mods::ctrl));
}

} // namespace

// Must cover the same fields as the equality above it in the type: a field left out here could
// change without giving the task a new identity, and the counts would then not be loaded again.
std::size_t ScopeBar::CountsKey::hash() const
{
    HashCombiner combiner;
    combiner.add(boards.size());
    for (const Pinboard& board : boards)
        combiner.add(board);
    combiner.add(revision);
    return combiner.value();
}

bool ScopeBar::needsDivider(std::span<const ScopeItem> items, std::size_t index)
{
    // The first tab has no left neighbour to compare with, and an index past the end has no tab.
    if (index == 0 || index >= items.size())
        return false;
    const ScopeItem& tab = items[index];
    const ScopeItem& before = items[index - 1];
    // With History, Pinned, Snippets, a manual board and a smart board, this test puts a divider
    // before index 3 and the one below puts another before index 4. Without manual boards the
    // smart board follows Snippets, and this test alone gives the single divider.
    if (tab.isBuiltIn() != before.isBuiltIn())
        return true;
    return tab.isSmart() != before.isSmart();
}

// A pinboard's identity rests on its UUID and not on its name or place, so a renamed or moved tab
// is still the same tab to the strip.
ui::ViewID ScopeBar::tabID(const PanelScope& scope)
{
    switch (scope.scopeCase()) {
    case PanelScope::Case::history:
        return "scope:history";
    case PanelScope::Case::pinned:
        return "scope:pinned";
    case PanelScope::Case::snippets:
        return "scope:snippets";
    case PanelScope::Case::pinboard:
        break;
    }
    // Only the pinboard case gets here, so the scope is expected to carry a pinboard ID.
    return "scope:" + scope.pinboardID()->uuid().uuidString();
}

Task<void> ScopeBar::loadCounts(std::weak_ptr<PanelController> weak, std::function<Counts()> current, std::function<void(Counts)> write)
{
    // Nothing holds the controller while the load sleeps: a bar that goes away may leave it asleep.
    PanelTiming::Sleep sleep;
    // The strong pointer ends with this if statement; only the copied sleep function is carried
    // across the wait.
    if (const std::shared_ptr<PanelController> controller = weak.lock())
        sleep = controller->timing.sleep;
    else
        co_return;
    co_await sleep(countDebounce);
    // A load replaced by a newer one stops here, so a burst of changes does not start a round of
    // counting for each change.
    if (co_await isCancelled())
        co_return;
    const std::shared_ptr<PanelController> controller = weak.lock();
    if (!controller)
        co_return;
    const std::shared_ptr<OrganizationModel> organization = controller->app->organization;
    // Read after the wait, so the load covers the boards as they are now and not as they were when
    // it was started.
    const std::vector<Pinboard> boards = organization->pinboards.get();
    // Starting from the counts on show is what keeps an old number when a new count fails. With A
    // at 5 and B at 2 on show, boards A and C listed, A failing and C counting 7, the result is A
    // at 5 and C at 7.
    Counts counts = current();
    std::erase_if(counts, [&](const auto& entry) { return std::ranges::find(boards, entry.first, &Pinboard::id) == boards.end(); });
    for (const Pinboard& board : boards) {
        // Checked before each count, because a newer load may take over while an earlier count is
        // awaited. Leaving here writes nothing, so no half-finished set is shown.
        if (co_await isCancelled())
            co_return;
        if (const std::optional<std::int64_t> count = co_await organization->countClips(board.id))
            counts[board.id] = *count;
    }
    if (counts != current())
        write(std::move(counts));
}

ui::View ScopeBar::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const bool reduceMotion = context.environment(ui::env::reduceMotion);
    OrganizationModel& organization = *controller->app->organization;
    context.observe(organization.pinboards);
    context.observe(organization.countsRevision);
    context.observe(controller->app->panel->panelScope);
    const ui::State<std::shared_ptr<ScopeDragState>> drag = context.state(std::make_shared<ScopeDragState>());
    const ui::State<Counts> counts = context.state(Counts{});
    const ui::State<std::uint64_t> scrollRequest = context.state(std::uint64_t{0});

    const std::vector<Pinboard> pinboards = organization.pinboards.get();
    const std::vector<ScopeItem> tabs = items(pinboards);
    const PanelScope scope = controller->app->panel->panelScope.get();
    const std::optional<PanelKeyChords> chords = showsKeyHints ? std::optional(PanelKeyChords(controller->keyMap())) : std::nullopt;

    std::vector<ui::View> strip;
    // Room for the tabs and at most two dividers, one at each border between the three groups.
    strip.reserve(tabs.size() + 2);
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        const ScopeItem& item = tabs[index];
        if (needsDivider(tabs, index))
            strip.push_back(ui::View(ScopeDivider{}));
        std::optional<std::int64_t> clipCount;
        if (item.board) {
            // A lookup that adds nothing: a board not counted yet passes no count to its tab,
            // which is different from a count of 0.
            if (const auto found = counts->find(item.board->id); found != counts->end())
                clipCount = found->second;
        }
        strip.push_back(
            ui::View(ScopeBarTab{.controller = controller,
                                 .item = item,
                                 .index = static_cast<std::int64_t>(index),
                                 .count = static_cast<std::int64_t>(tabs.size()),
                                 .layout = layout,
                                 .keyHint = chords && index < hintedTabs ? std::optional(tabKeyHint(*chords, index)) : std::nullopt,
                                 .clipCount = clipCount,
                                 .drag = drag.get()})
                .id(tabID(item.id())));
    }

    // The scroll target pairs the current tab's identity with a counter that starts at 0 and goes
    // up by one with each change of scope, so each change makes a new scroll request.
    const ui::View tabStrip =
        ui::HorizontalScrollView(ui::HStack(ui::HStackLayout{.spacing = spacing}, std::move(strip))
                                     .padding(ui::EdgeInsets{.leading = stripInset, .trailing = stripInset})
                                     .animation(TavloMotion::settle().animation(reduceMotion), tabs),
                                 ui::ScrollTarget{tabID(scope), scrollRequest.get()})
            .mask(ui::View(ScopeFadeMask{}))
            .onChange(scope, [scrollRequest](const PanelScope&, const PanelScope&) { scrollRequest.set(scrollRequest.get() + 1); })
            // The tabs alone are the list, so a screen reader counts them without the buttons
            // beside the strip, and hears the current scope as its selected item.
            .accessibilityElement(ui::AccessibilityChildBehavior::contain)
            .accessibilityAddTraits(ui::AccessibilityTraits::list)
            .accessibilityLabel(OrganizationStrings::scopeBar(locale));

    const CountsKey key{pinboards, organization.countsRevision.get()};
    // The task holds the controller weakly, so a waiting load does not keep it alive.
    const std::weak_ptr<PanelController> weak = controller;
    return ui::HStack(ui::HStackLayout{.spacing = spacing},
                      {tabStrip, ui::View(PinboardUndoButton{controller, layout}), ui::View(ScopeAddButton{controller, layout}),
                       ui::View(ScopeOverflowButton{controller, tabs})})
        .frame(ui::FixedFrame{.height = height(layout)})
        .background(ui::View(ScopeSwipeMonitor{controller}))
        .task(static_cast<std::int64_t>(key.hash()),
              [weak, counts] {
                  // The counts are passed as a getter and a setter, not as a value, so the load
                  // sees what is on show after its waits.
                  return loadCounts(
                      weak, [counts] { return counts.get(); }, [counts](Counts fresh) { counts.set(std::move(fresh)); });
              })
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(OrganizationStrings::scopeBar(locale))
        .testTag("scope.bar");
}

} // namespace tavlo
