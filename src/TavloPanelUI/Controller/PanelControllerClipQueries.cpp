// The clip area's smaller derived values and the work that feeds them: the clips that carry number
// badges, a clip's place in the paste queue, whether clips may be reordered by hand, the focused
// clip's text in the active paste shape, details loaded on demand, the query text rebuilt from the
// chips, the key map's context, application names and the lock state.
#include "TavloPanelUI/Controller/PanelController.h"

#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueModel.h"

#include <algorithm>

namespace tavlo {

// Returns at most nine clips in the order of the results. The pasteAt commands index this same
// list, so its order decides which clip a number key pastes.
std::vector<ClipID> PanelController::numberedClips() const
{
    constexpr std::size_t badgeCount = 9;
    const std::vector<ClipID> visible = visibleClipIDs.get();
    return app->panel->results.read([&](const std::vector<ClipSummary>& results) {
        std::vector<ClipID> numbered;
        // Until the views have reported what is visible, or after a change of scope has cleared
        // it, the first nine results are numbered.
        if (visible.empty()) {
            for (std::size_t index = 0; index < std::min(badgeCount, results.size()); ++index)
                numbered.push_back(results[index].id);
            return numbered;
        }
        // The panel model lists each clip once, so one index per clip is enough.
        std::unordered_map<ClipID, std::size_t> indexOf;
        for (std::size_t index = 0; index < results.size(); ++index)
            indexOf.emplace(results[index].id, index);
        std::vector<std::pair<std::size_t, ClipID>> shown;
        // A visible identifier that the results no longer hold is dropped, so it uses up no
        // number.
        for (const ClipID& clip : visible)
            if (const auto found = indexOf.find(clip); found != indexOf.end())
                shown.emplace_back(found->second, clip);
        // The visible clips need not come in list order. If they are reported as C at index 7 and
        // A at index 4, sorting by index gives A the number 1 and C the number 2.
        std::ranges::stable_sort(shown, {}, &std::pair<std::size_t, ClipID>::first);
        for (std::size_t index = 0; index < std::min(badgeCount, shown.size()); ++index)
            numbered.push_back(shown[index].second);
        return numbered;
    });
}

// Counts from one over the entries still remaining: the first has position 1, and a clip queued
// twice gets its earlier place. Without a queue, or when the clip is not in it, there is no
// position.
std::optional<std::int64_t> PanelController::queuePosition(const ClipID& clip) const
{
    if (!app->queue)
        return std::nullopt;
    const std::vector<QueueEntry> entries = app->queue->remainingEntries();
    const auto found = std::ranges::find(entries, std::optional<ClipID>(clip), &QueueEntry::clip);
    if (found == entries.end())
        return std::nullopt;
    return found - entries.begin() + 1;
}

bool PanelController::isBrowsingSnippets() const
{
    if (app->panel->panelScope.get() != PanelScope::snippets())
        return false;
    const std::string typed = typedQuery.get();
    // Spaces and tabs alone count as no query, and so does an empty text, for which all_of is
    // true.
    return std::ranges::all_of(typed, [](char character) { return character == ' ' || character == '\t'; });
}

// Any overlay takes the keyboard away from the clips, and so does any Lift except the preview,
// under which the focus can still move.
bool PanelController::clipsFollowKeyboard() const
{
    const std::optional<PanelLift> lift = app->panel->lift.get();
    return !app->panel->overlay.get() && (!lift || lift->liftCase == PanelLift::Case::preview);
}

// Decides whether dayOrMove moves the clip or jumps by a day, and whether moveToEnd does anything.
// A pinboard with a rule refuses, the pinned clips need the manual sort, snippets must be browsed
// without a query, and the history never allows it.
bool PanelController::allowsReorder() const
{
    PanelModel& panel = *app->panel;
    const PanelScope scope = panel.panelScope.get();
    switch (scope.scopeCase()) {
    case PanelScope::Case::pinboard: {
        const std::optional<Pinboard> board = panel.currentPinboard(scope);
        return !board || !board->rule;
    }
    case PanelScope::Case::pinned:
        return panel.pinnedSort() == PinboardSort::manual;
    case PanelScope::Case::snippets:
        return isBrowsingSnippets();
    case PanelScope::Case::history:
        return false;
    }
    return false;
}

// Answers only for the focused clip, and only with a text rendered in the active shape. After a
// change of shape the stored text belongs to the former one, so there is none until the new
// rendering arrives.
std::optional<std::string> PanelController::shapeText(const ClipID& clip) const
{
    const PanelModel& panel = *app->panel;
    if (panel.focused.get() != clip)
        return std::nullopt;
    const std::optional<PasteShape> shape = panel.activeShape.get();
    if (!shape || *shape == PasteShape::original)
        return std::nullopt;
    return shapePreviews.read([&](const auto& previews) -> std::optional<std::string> {
        const auto found = previews.find(clip);
        if (found == previews.end() || found->second.shape != *shape)
            return std::nullopt;
        return found->second.text;
    });
}

// Starts a rendering only when one is needed: a clip has the focus, the shape is not the original,
// and no text in that shape is stored for it. Call it after the active shape has changed.
void PanelController::refreshShapePreviews()
{
    const std::optional<ClipSummary> focused = app->panel->focusedSummary();
    if (!focused)
        return;
    const std::optional<PasteShape> shape = app->panel->activeShape.get();
    if (!shape || *shape == PasteShape::original)
        return;
    const bool rendered = shapePreviews.read([&](const auto& previews) {
        const auto found = previews.find(focused->id);
        return found != previews.end() && found->second.shape == *shape;
    });
    if (!rendered)
        spawnDetached(platform_.main, renderShapePreview(weak_from_this(), focused->id, *shape));
}

Task<void> PanelController::renderShapePreview(std::weak_ptr<PanelController> weak, ClipID clip, PasteShape shape)
{
    // Only the panel model is held across the wait below. The controller's strong pointer ends
    // with the if statement, so a slow rendering does not keep the controller alive.
    std::shared_ptr<PanelModel> panel;
    if (const std::shared_ptr<PanelController> self = weak.lock())
        panel = self->app->panel;
    if (!panel)
        co_return;
    const std::optional<std::string> text = co_await panel->renderShape(clip, shape);
    const std::shared_ptr<PanelController> self = weak.lock();
    if (!text || !self)
        co_return;
    // Copied after the wait, not before it, so previews stored by other renderings in the meantime
    // are kept.
    auto previews = self->shapePreviews.get();
    // Each clip keeps one preview, so a rendering in another shape replaces it.
    previews.insert_or_assign(clip, ShapePreview{shape, *text});
    self->shapePreviews.setNotifying(std::move(previews));
}

Task<void> PanelController::loadDetail(ClipID clip)
{
    if (details.contains(clip))
        co_return;
    // The object may be destroyed during the wait, so its members are read before it and reached
    // only through the locked pointer after it. A load that fails stores nothing, and a later call
    // asks again.
    const std::weak_ptr<PanelController> weak = weak_from_this();
    const std::shared_ptr<PanelModel> panel = app->panel;
    const std::optional<ClipDetail> detail = co_await panel->loadDetail(clip);
    const std::shared_ptr<PanelController> self = weak.lock();
    if (!detail || !self)
        co_return;
    self->details.store(clip, *detail);
}

void PanelController::updateQuery(const std::string& typedText)
{
    std::vector<std::string> sources;
    for (const QueryChip& chip : queryChips().chips)
        sources.push_back(chip.source);
    const std::string joined = QueryChip::joinedQuery(sources, typedText);
    // Only a real change reaches the panel model and drops the snippet focus; the same joined text
    // leaves both alone.
    if (joined != app->panel->queryText.get()) {
        app->panel->setQueryText(joined);
        focusedSnippetID.set(std::nullopt);
    }
    // Disarmed even when the query stays the same, so the next select-all starts again with its
    // first step.
    selectAllArmed = false;
}

PanelKeyMap::Context PanelController::keyMapContext(ui::LayoutDirection direction) const
{
    return PanelKeyMap::Context{.isShelf = isShelf(),
                                .isQueryEmpty = typedQuery.get().empty(),
                                .hasQueryTextSelection = queryHasSelection.get(),
                                .isRightToLeft = direction == ui::LayoutDirection::rightToLeft};
}

std::unordered_map<std::string, std::string> PanelController::appNames() const
{
    std::unordered_map<std::string, std::string> names;
    const PanelModel& panel = *app->panel;
    panel.results.read([&](const std::vector<ClipSummary>& results) {
        for (const ClipSummary& result : results)
            if (result.sourceApp)
                names.insert_or_assign(result.sourceApp->bundleID, result.sourceApp->displayName);
    });
    // Read after the results, so the name from the filter counts wins where both know an
    // application. The counts can also name applications that none of the listed results came
    // from.
    panel.filterCounts.read([&](const std::optional<FilterCounts>& counts) {
        if (counts)
            for (const FilterCounts::AppCount& entry : counts->apps)
                names.insert_or_assign(entry.app.bundleID, entry.app.displayName);
    });
    return names;
}

// Without a lock model the panel counts as unlocked.
bool PanelController::isLocked() const
{
    return app->appLock && app->appLock->isLocked.get();
}

} // namespace tavlo
