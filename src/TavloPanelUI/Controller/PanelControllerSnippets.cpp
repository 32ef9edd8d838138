// Snippets in the panel: stepping the focused snippet while only snippets are listed, and
// reordering the snippets of the Snippets scope by keyboard and by drop. The index handed to the
// panel model is the snippet's wanted place among the listed snippets once it is taken out; the
// model turns it into a place in the full order, filtered-out snippets included.
#include "TavloPanelUI/Controller/PanelController.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Drag/PanelDragState.h"

#include <algorithm>

namespace tavlo {

namespace {

Task<void> moveInModel(std::shared_ptr<PanelModel> panel, SnippetID snippet, std::int64_t index)
{
    co_await panel->moveSnippet(snippet, index);
}

// The position counts listed snippets only, not the full order that the model keeps.
std::optional<std::int64_t> indexOf(const std::vector<Snippet>& snippets, const SnippetID& snippet)
{
    const auto found = std::ranges::find(snippets, snippet, &Snippet::id);
    if (found == snippets.end())
        return std::nullopt;
    return found - snippets.begin();
}

} // namespace

// An empty panel gives false: there must be no clips and at least one snippet.
bool PanelController::showsOnlySnippets() const
{
    const PanelModel& panel = *app->panel;
    return panel.results.read([](const auto& results) { return results.empty(); })
        && !panel.snippetResults.read([](const auto& snippets) { return snippets.empty(); });
}

// Without a focused snippet in the list, next and previous both land on the first one, and a move
// by rows counts from index 0, so by 2 lands on the third.
void PanelController::moveSnippetFocus(FocusMove move)
{
    const std::vector<Snippet> snippets = app->panel->snippetResults.get();
    if (snippets.empty())
        return;
    const auto count = static_cast<std::int64_t>(snippets.size());
    const std::optional<Snippet> focused = focusedSnippet();
    const std::optional<std::int64_t> at = focused ? indexOf(snippets, focused->id) : std::nullopt;
    std::int64_t target = 0;
    switch (move.moveCase) {
    case FocusMove::Case::by:
        target = at ? *at + move.rows : move.rows;
        break;
    case FocusMove::Case::next:
        target = at ? *at + 1 : 0;
        break;
    case FocusMove::Case::previous:
        target = at ? *at - 1 : 0;
        break;
    case FocusMove::Case::first:
        target = 0;
        break;
    case FocusMove::Case::last:
        target = count - 1;
        break;
    }
    // Steps past either end are held: with five snippets, next from index 4 asks for 5 and stays
    // at 4. The early return for an empty list keeps the upper bound from being -1, which
    // std::clamp doesn't allow.
    focusedSnippetID.set(snippets[static_cast<std::size_t>(std::clamp<std::int64_t>(target, 0, count - 1))].id);
}

// A given offset wins over toTop, which only chooses between the first and last place when there
// is no offset.
void PanelController::moveFocusedSnippet(std::optional<std::int64_t> offset, bool toTop)
{
    if (!isBrowsingSnippets())
        return;
    const std::optional<Snippet> focused = focusedSnippet();
    if (!focused)
        return;
    const std::vector<Snippet> snippets = app->panel->snippetResults.get();
    const std::optional<std::int64_t> at = indexOf(snippets, focused->id);
    if (!at)
        return;
    const auto last = static_cast<std::int64_t>(snippets.size()) - 1;
    // The last index is also right for the list without the snippet: of five, four remain, and
    // index 4 stands after them all. From index 3, an offset of 4 gives 7 and is held at 4.
    const std::int64_t target = offset ? std::clamp<std::int64_t>(*at + *offset, 0, last) : (toTop ? 0 : last);
    if (target == *at)
        return;
    focusedSnippetID.set(focused->id);
    detach(moveInModel(app->panel, focused->id, target));
}

void PanelController::moveSnippet(const SnippetID& dragged, const SnippetID& target, bool after)
{
    // Cleared before the checks, so a drop that moves nothing also takes the insertion mark away.
    dragState->snippetInsertion.set(std::nullopt);
    if (!isBrowsingSnippets() || dragged == target)
        return;
    std::vector<Snippet> listed = app->panel->snippetResults.get();
    const std::optional<std::int64_t> draggedAt = indexOf(listed, dragged);
    if (!draggedAt)
        return;
    // The dragged snippet is taken out before the target is looked up, so the index fits the
    // shortened list. In A B C D, dropping A after C leaves B C D with C at 1, and the insertion
    // at 2 gives B C A D.
    listed.erase(listed.begin() + *draggedAt);
    const std::optional<std::int64_t> targetAt = indexOf(listed, target);
    if (!targetAt)
        return;
    const std::int64_t insertion = *targetAt + (after ? 1 : 0);
    // The snippet would land where it already is: in A B C D, dropping B before C gives insertion
    // 1, which is B's own index.
    if (insertion == *draggedAt)
        return;
    focusedSnippetID.set(dragged);
    detach(moveInModel(app->panel, dragged, insertion));
}

} // namespace tavlo
