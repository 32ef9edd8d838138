// The panel model's selection and keyboard focus: which clips an action applies to and in which
// order, and how clicks, keys and new result lists move the focus.
#include "TavloAppCore/PanelModel.h"

#include <algorithm>

namespace tavlo {

namespace {

std::size_t clampedRow(std::int64_t candidate, std::size_t count)
{
    // Needs a count of at least 1: with 0 rows the upper bound would be -1, below the lower one,
    // which std::clamp does not allow. moveFocus therefore returns on an empty list before asking
    // for a row.
    return static_cast<std::size_t>(std::clamp<std::int64_t>(candidate, 0, static_cast<std::int64_t>(count) - 1));
}

// The row a move leads to from row `from` (none: no focused row).
std::size_t targetRow(const FocusMove& move, std::optional<std::size_t> from, std::size_t count)
{
    const auto at = from ? static_cast<std::int64_t>(*from) : std::int64_t{0};
    switch (move.moveCase) {
    case FocusMove::Case::next:
        // Without a focused row `at` is 0 as well, so adding 1 would skip the first row; next and
        // previous both start at row 0 instead.
        return clampedRow(from ? at + 1 : 0, count);
    case FocusMove::Case::previous:
        return clampedRow(from ? at - 1 : 0, count);
    case FocusMove::Case::first:
        return 0;
    case FocusMove::Case::last:
        return count - 1;
    case FocusMove::Case::by:
        // With no focused row the step counts from the top. In a list of 10 rows, 4 leads to row
        // 4, 25 to row 9 and -3 to row 0.
        return clampedRow(from ? at + move.rows : move.rows, count);
    }
    return 0;
}

} // namespace

// Kept clips keep their places; new ones follow in row order, and those not shown at all last, by
// their identifiers' text so the order does not depend on hashing.
void PanelModel::syncSelectionOrder()
{
    const std::unordered_set<ClipID> selected = selection.get();
    std::vector<ClipID> order;
    std::unordered_set<ClipID> listed;
    const auto list = [&](const ClipID& clip) {
        // A clip is listed once, at the first pass that meets it, and one that has left the
        // selection is dropped.
        if (selected.contains(clip) && listed.insert(clip).second)
            order.push_back(clip);
    };
    // The order of the passes gives the result. With an old order of C, A, rows A, B, C and a
    // selection of A, B, C, X, this pass yields C, A, the rows add B, and X comes last.
    for (const ClipID& clip : selectionOrder.get())
        list(clip);
    results.read([&](const std::vector<ClipSummary>& rows) {
        for (const ClipSummary& row : rows)
            list(row.id);
    });
    std::vector<ClipID> elsewhere;
    for (const ClipID& clip : selected) {
        if (!listed.contains(clip))
            elsewhere.push_back(clip);
    }
    std::ranges::sort(elsewhere, {}, [](const ClipID& clip) { return clip.uuid().uuidString(); });
    order.insert(order.end(), elsewhere.begin(), elsewhere.end());
    selectionOrder.set(std::move(order));
}

std::optional<ClipSummary> PanelModel::shownSummary(const ClipID& clip) const
{
    return results.read([&](const std::vector<ClipSummary>& rows) -> std::optional<ClipSummary> {
        const auto row = std::ranges::find(rows, clip, &ClipSummary::id);
        return row == rows.end() ? std::nullopt : std::optional<ClipSummary>(*row);
    });
}

std::optional<ClipSummary> PanelModel::shownOrOfferedSummary(const ClipID& clip) const
{
    if (auto shown = shownSummary(clip))
        return shown;
    // applySearchResults and applyWarmPage leave one-time codes out of the rows, so a focused code
    // has to be looked up apart from them.
    if (auto code = oneTimeCode.get(); code && code->id == clip)
        return code;
    return std::nullopt;
}

std::optional<ClipSummary> PanelModel::focusedSummary() const
{
    const auto clip = focused.get();
    return clip ? shownOrOfferedSummary(*clip) : std::nullopt;
}

// Without a selection an action falls back to the focused clip, and without that to nothing, so
// callers must cope with an empty list.
std::vector<ClipID> PanelModel::orderedSelection() const
{
    auto order = selectionOrder.get();
    if (!order.empty())
        return order;
    if (const auto clip = focused.get())
        return {*clip};
    return {};
}

bool PanelModel::hasMultipleSelection() const
{
    return selection.get().size() > 1;
}

void PanelModel::focusClip(ClipID clip)
{
    setSelection({});
    setFocused(clip);
    selectionAnchor_ = clip;
}

void PanelModel::moveFocus(FocusMove move)
{
    const auto rows = currentResults();
    if (rows.empty())
        return;
    const auto current = focused.get();
    // A focused clip that has left the rows counts as no focus, so next and previous restart at
    // the top.
    const auto from = current ? indexOfResult(*current) : std::nullopt;
    const ClipID target = rows[targetRow(move, from, rows.size())].id;
    setFocused(target);
    selectionAnchor_ = target;
    // Reaching one of the last rows with the keys may fetch a further page; loadMore ignores the
    // other rows.
    loadMore(target);
}

void PanelModel::toggleSelection(ClipID clip)
{
    auto selected = selection.get();
    const auto current = focused.get();
    // The focused clip counts as picked already: with A focused and nothing selected, toggling C
    // selects both A and C. Toggling the focused clip itself selects it alone.
    if (selected.empty() && current && *current != clip) {
        selected.insert(*current);
        setSelection(selected);
    }
    if (!selected.erase(clip))
        selected.insert(clip);
    setSelection(std::move(selected));
    setFocused(clip);
    selectionAnchor_ = clip;
}

void PanelModel::selectRange(ClipID clip)
{
    // Without an anchor the range starts at the focused clip, and without that at the clip itself,
    // which makes a range of one row.
    const ClipID anchor = selectionAnchor_.value_or(focused.get().value_or(clip));
    const auto anchorRow = indexOfResult(anchor);
    const auto clipRow = indexOfResult(clip);
    if (!anchorRow || !clipRow)
        return;
    const auto rows = currentResults();
    // The clips new to the selection join the end of the selection order in row order.
    auto selected = selection.get();
    // Both ends are included and either may come first: an anchor at row 4 and a clip at row 2 add
    // rows 2, 3 and 4. Clips selected before stay selected.
    for (std::size_t row = std::min(*anchorRow, *clipRow); row <= std::max(*anchorRow, *clipRow); ++row)
        selected.insert(rows[row].id);
    setSelection(std::move(selected));
    setFocused(clip);
    // The anchor stays where the range began while the focus moves on, so the next range is
    // measured from the same clip.
    selectionAnchor_ = anchor;
}

void PanelModel::extendSelection(FocusMove move)
{
    const auto current = focused.get();
    const auto from = current ? indexOfResult(*current) : std::nullopt;
    // Unlike moveFocus, extending needs a focused clip among the rows to start from and otherwise
    // does nothing.
    if (!from)
        return;
    const auto rows = currentResults();
    const ClipID target = rows[targetRow(move, from, rows.size())].id;
    if (!selectionAnchor_)
        selectionAnchor_ = current;
    selectRange(target);
}

void PanelModel::selectAll()
{
    const auto rows = currentResults();
    std::vector<ClipID> order;
    for (const ClipSummary& row : rows)
        order.push_back(row.id);
    setSelection({order.begin(), order.end()});
    // Written after the selection, so that plain row order replaces the order of earlier picks,
    // which syncSelectionOrder would have kept.
    selectionOrder.set(std::move(order));
}

void PanelModel::clearSelection()
{
    setSelection({});
}

void PanelModel::focusBestMatchOrFirst()
{
    std::optional<ClipID> target;
    // A best match that is a snippet has no clip, so the first row gets the focus. With no rows
    // either, both focus and anchor are cleared.
    if (const auto best = bestMatch.get(); best && best->clip()) {
        target = *best->clip();
    } else {
        target = results.read(
            [](const std::vector<ClipSummary>& rows) { return rows.empty() ? std::nullopt : std::optional<ClipID>(rows.front().id); });
    }
    setFocused(target);
    selectionAnchor_ = target;
}

} // namespace tavlo
