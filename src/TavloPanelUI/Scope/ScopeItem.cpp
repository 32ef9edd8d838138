/*
 * Builds the scope bar's entries from a pinboard list and works out where a moved or dropped
 * pinboard lands. These functions first make their own copy sorted by sort order, so the caller's
 * list may come in any order and stays unchanged. The two destination functions answer with an
 * index into that whole sorted list, both groups included, after the moved pinboard is taken out.
 * They return nothing when there is no valid place.
 */
#include "TavloPanelUI/Scope/ScopeItem.h"

#include "TavloDomain/HashCombiner.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"

#include <algorithm>

namespace tavlo {
namespace {

std::vector<Pinboard> sortedBySortOrder(std::span<const Pinboard> pinboards)
{
    std::vector<Pinboard> sorted(pinboards.begin(), pinboards.end());
    // Pinboards that share a sort order keep the caller's order, so the bar and the two
    // destination functions agree on ties given the same list.
    std::ranges::stable_sort(sorted, {}, &Pinboard::sortOrder);
    return sorted;
}

bool isSmartBoard(const Pinboard& pinboard)
{
    return pinboard.rule.has_value();
}

// The position of the first pinboard with this identifier among `pinboards`.
std::optional<std::int64_t> positionOf(const std::vector<Pinboard>& pinboards, const PinboardID& id)
{
    const auto found = std::ranges::find(pinboards, id, &Pinboard::id);
    if (found == pinboards.end())
        return std::nullopt;
    return found - pinboards.begin();
}

std::vector<Pinboard> without(const std::vector<Pinboard>& pinboards, const PinboardID& id)
{
    std::vector<Pinboard> others;
    std::ranges::copy_if(pinboards, std::back_inserter(others), [&](const Pinboard& pinboard) { return pinboard.id != id; });
    return others;
}

} // namespace

ScopeItem ScopeItem::of(Pinboard pinboard)
{
    const Kind kind = pinboard.rule ? Kind::smart : Kind::pinboard;
    return {kind, std::move(pinboard)};
}

PanelScope ScopeItem::id() const
{
    switch (kind) {
    case Kind::history:
        return PanelScope::history();
    case Kind::pinned:
        return PanelScope::pinned();
    case Kind::snippets:
        return PanelScope::snippets();
    case Kind::pinboard:
    case Kind::smart:
        break;
    }
    // `board` must be set here, since reading an empty optional is undefined; `of` builds such
    // items with their pinboard.
    return PanelScope::pinboard(board->id);
}

std::string ScopeItem::title(const Locale& locale) const
{
    switch (kind) {
    case Kind::history:
        return OrganizationStrings::scopeHistory(locale);
    case Kind::pinned:
        return OrganizationStrings::scopePinned(locale);
    case Kind::snippets:
        return OrganizationStrings::scopeSnippets(locale);
    case Kind::pinboard:
    case Kind::smart:
        break;
    }
    return board->name;
}

std::vector<ScopeItem> ScopeItem::items(std::span<const Pinboard> pinboards)
{
    const std::vector<Pinboard> sorted = sortedBySortOrder(pinboards);
    std::vector<ScopeItem> result{history(), pinned(), snippets()};
    result.reserve(3 + sorted.size());
    for (const bool smart : {false, true}) {
        for (const Pinboard& pinboard : sorted) {
            if (isSmartBoard(pinboard) == smart)
                result.push_back(of(pinboard));
        }
    }
    return result;
}

std::optional<std::int64_t> ScopeItem::moveDestination(const PinboardID& pinboard, std::int64_t offset, std::span<const Pinboard> pinboards)
{
    const std::vector<Pinboard> sorted = sortedBySortOrder(pinboards);
    const std::optional<std::int64_t> found = positionOf(sorted, pinboard);
    if (!found)
        return std::nullopt;
    const Pinboard& moved = sorted[static_cast<std::size_t>(*found)];
    std::vector<Pinboard> group;
    std::ranges::copy_if(sorted, std::back_inserter(group),
                         [&](const Pinboard& other) { return isSmartBoard(other) == isSmartBoard(moved); });
    const auto index = std::ranges::find(group, moved);
    if (index == group.end())
        return std::nullopt;
    // Counted within the group, so pinboards of the other kind are stepped over; a step past
    // either end gives nothing rather than wrapping.
    const std::int64_t target = (index - group.begin()) + offset;
    if (target < 0 || target >= static_cast<std::int64_t>(group.size()))
        return std::nullopt;
    // An offset of 0 gives nothing, since the pinboard is absent from the list without it.
    const std::optional<std::int64_t> place = positionOf(without(sorted, moved.id), group[static_cast<std::size_t>(target)].id);
    if (!place)
        return std::nullopt;
    // After a move down it must land behind its neighbour. With manual A, smart S, manual B,
    // moving A by 1 finds B at 1 in [S, B] and gives 2; moving B by -1 finds A at 0 in [A, S] and
    // gives 0.
    return offset > 0 ? *place + 1 : *place;
}

std::optional<std::int64_t> ScopeItem::dropDestination(const PinboardID& dragged, const PinboardID& target,
                                                       std::span<const Pinboard> pinboards)
{
    if (dragged == target)
        return std::nullopt;
    const std::vector<Pinboard> sorted = sortedBySortOrder(pinboards);
    const std::optional<std::int64_t> from = positionOf(sorted, dragged);
    const std::optional<std::int64_t> onto = positionOf(sorted, target);
    if (!from || !onto)
        return std::nullopt;
    if (isSmartBoard(sorted[static_cast<std::size_t>(*from)]) != isSmartBoard(sorted[static_cast<std::size_t>(*onto)]))
        return std::nullopt;
    const std::optional<std::int64_t> place = positionOf(without(sorted, dragged), target);
    if (!place)
        return std::nullopt;
    // From [A, B, C], A dropped on C gives 1 + 1 = 2, so [B, C, A]; C dropped on A gives 0, so [C,
    // A, B].
    return *from < *onto ? *place + 1 : *place;
}

} // namespace tavlo

std::size_t std::hash<tavlo::ScopeItem>::operator()(const tavlo::ScopeItem& item) const noexcept
{
    // Reads the same two members as the defaulted equality, because equal items must hash alike.
    tavlo::HashCombiner combiner;
    combiner.add(static_cast<int>(item.kind));
    if (item.board)
        combiner.add(*item.board);
    return combiner.value();
}
