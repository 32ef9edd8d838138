// The footer's own status line, Escape peeling one layer at a time, the size steps of both
// layouts, saving the search as a smart pinboard and showing a clip in History.
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>
#include <array>

namespace tavlo {

namespace {

constexpr Duration statusDisplayTime = Duration::seconds(2);

// The value one step along the order, held at either end.
template <typename Value, std::size_t count> Value stepped(const std::array<Value, count>& order, Value current, bool larger)
{
    // A value missing from the order is found at its end, so a step either way gives the last
    // value.
    const auto at = std::ranges::find(order, current) - order.begin();
    const auto next = std::clamp<std::ptrdiff_t>(at + (larger ? 1 : -1), 0, static_cast<std::ptrdiff_t>(count) - 1);
    return order[static_cast<std::size_t>(next)];
}

// Holds the controller strongly, unlike the status task, so it lives until the save is done.
Task<void> saveSearch(std::shared_ptr<PanelController> self, std::string name)
{
    // The name is empty when the search has a smart rule but neither chips nor typed text; the raw
    // query then serves as the name.
    if (name.empty())
        name = self->typedQuery.get();
    co_await self->app->panel->saveSearchAsPinboard(std::move(name));
}

} // namespace

void PanelController::showStatus(PanelStatus status)
{
    // The field gets its copy first, because the next statement moves the status into the task.
    localStatus.set(status);
    startTask(TaskSlot::status, clearStatusLater(weak_from_this(), timing, std::move(status)));
}

Task<void> PanelController::clearStatusLater(std::weak_ptr<PanelController> weak, PanelTiming timing, PanelStatus status)
{
    const bool slept = co_await timing.sleep(statusDisplayTime);
    if (!slept || co_await isCancelled())
        co_return;
    const std::shared_ptr<PanelController> self = weak.lock();
    // The task clears only the status it was started for, so a different one shown in the meantime
    // stays.
    if (self && self->localStatus.get() == status)
        self->localStatus.set(std::nullopt);
}

// The first open layer found ends the call, so the order of the checks is the order in which
// layers close. With a locked delete pending over an open lift, the first Escape drops the delete
// and the second closes the lift.
void PanelController::peel()
{
    // The filter tray stands under the query field, which keeps the keyboard: closing it leaves
    // the focus where it is.
    PanelModel& panel = *app->panel;
    if (panel.overlay.get() == PanelOverlay::of(PanelOverlay::Case::filterTray)) {
        panel.setOverlay(std::nullopt);
        return;
    }
    if (organization->dismissTopmost())
        return;
    if (pendingLockedDelete.get()) {
        pendingLockedDelete.set(std::nullopt);
        return;
    }
    if (panel.overlay.get()) {
        closeOverlay();
        return;
    }
    if (panel.lift.get()) {
        lifts_->closeLift();
        return;
    }
    // With none of the layers above open, the model peels its own state, and the query field takes
    // the keyboard only when the model reports the query.
    if (panel.peel() == PanelModel::PeelResult::query)
        focusQuery();
}

void PanelController::stepSize(bool larger)
{
    Preferences& preferences = *app->preferences;
    if (isShelf()) {
        // Both arrays must run from small to large, since a step is just the neighbouring index.
        constexpr std::array order{ShelfDensity::compact, ShelfDensity::comfortable, ShelfDensity::gallery};
        preferences.shelfDensity.set(stepped(order, preferences.shelfDensity.get(), larger));
    } else {
        constexpr std::array order{PaletteSize::compact, PaletteSize::regular, PaletteSize::large};
        preferences.paletteSize.set(stepped(order, preferences.paletteSize.get(), larger));
    }
}

void PanelController::saveSmartPinboard()
{
    PanelModel& panel = *app->panel;
    if (panel.panelScope.get() == PanelScope::snippets())
        return;
    const QueryChip::Chips chips = queryChips();
    // Any one of a smart rule, a chip or typed text is enough to save.
    if (!panel.makeSmartRule() && chips.chips.empty() && chips.typedText.empty())
        return;
    std::string labels;
    for (const QueryChip& chip : chips.chips)
        labels += (labels.empty() ? "" : " ") + chip.label;
    // Chip labels are joined by spaces and set off from the typed text by a colon: the chips Image
    // and Pinned with the text "cat" give "Image Pinned: cat", and the text alone gives "cat".
    std::string name = labels;
    if (!chips.typedText.empty())
        name += (name.empty() ? "" : ": ") + chips.typedText;
    detach(saveSearch(shared_from_this(), std::move(name)));
}

void PanelController::showInHistory()
{
    PanelModel& panel = *app->panel;
    // Taken before the query and scope change, so the clip looked for afterwards is the one that
    // was focused when the command came.
    const std::optional<ClipID> focused = panel.focused.get();
    if (!focused)
        return;
    panel.setQueryText(std::string());
    panel.setPanelScope(PanelScope::history());
    // Checks the results as they stand right after the change. A clip that isn't among them
    // doesn't get the focus, but the cleared query and the History scope remain.
    const bool listed =
        panel.results.read([&](const auto& results) { return std::ranges::find(results, *focused, &ClipSummary::id) != results.end(); });
    if (listed)
        panel.focusClip(*focused);
}

} // namespace tavlo
