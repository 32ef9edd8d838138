/*
 * Plans a reorder by building the wanted order first and then finding moves that lead to it. The
 * list is split into moving and staying clips, the moving ones are put back as a block, and a
 * working copy is replayed front to back, one move for each position that differs.
 */
#include "TavloPanelUI/Drag/ReorderPlan.h"

#include <algorithm>
#include <unordered_set>

namespace tavlo::ReorderPlan {

std::vector<Move> moves(const std::vector<ClipID>& dragged, std::int64_t target, const std::vector<ClipID>& order)
{
    const std::unordered_set<ClipID> draggedSet(dragged.begin(), dragged.end());
    std::vector<ClipID> moving;
    std::vector<ClipID> staying;
    const auto clamped = static_cast<std::size_t>(std::clamp<std::int64_t>(target, 0, static_cast<std::int64_t>(order.size())));
    std::size_t insertion = 0;
    for (std::size_t index = 0; index < order.size(); ++index) {
        if (draggedSet.contains(order[index])) {
            moving.push_back(order[index]);
            continue;
        }
        staying.push_back(order[index]);
        // The target counts places in the full list, so only staying clips before it count. For A,
        // B, C, D, E with B and D dropped at 5, A, C and E stay, the insertion is 3 and the wanted
        // order is A, C, E, B, D.
        if (index < clamped)
            ++insertion;
    }
    if (moving.empty())
        return {};
    std::vector<ClipID> wanted = staying;
    wanted.insert(wanted.begin() + static_cast<std::ptrdiff_t>(insertion), moving.begin(), moving.end());
    if (wanted == order)
        return {};
    // One dragged clip needs one move. The loop below would instead pull up the clips behind it: A
    // of A, B, C dropped at the end would give (B, 0), (C, 1) rather than (A, 2).
    if (moving.size() == 1) {
        const auto at = std::ranges::find(wanted, moving.front()) - wanted.begin();
        return {Move{moving.front(), at}};
    }
    std::vector<Move> plan;
    std::vector<ClipID> working = order;
    for (std::size_t position = 0; position < wanted.size(); ++position) {
        if (working[position] == wanted[position])
            continue;
        // Always found: both lists hold the same clips and already agree before `position`.
        const auto found = std::find(working.begin() + static_cast<std::ptrdiff_t>(position), working.end(), wanted[position]);
        // Rotating the found clip down to `position` takes it out there and inserts it here.
        std::rotate(working.begin() + static_cast<std::ptrdiff_t>(position), found, found + 1);
        plan.push_back(Move{wanted[position], static_cast<std::int64_t>(position)});
    }
    return plan;
}

} // namespace tavlo::ReorderPlan
