// One entry of the panel's scope bar: History, Pinned, Snippets, or a manual or smart pinboard.
// Its `id` is the panel scope the tab selects, so a pinboard's tab keeps its identity through
// renames and moves; equality compares the whole pinboard, so a renamed pinboard's item differs.
//
// The bar's order and the two reorder rules (a keyboard move by one place, a tab dropped on
// another) are pure functions of the pinboard list: pinboards stay within their group (manual or
// smart), and the answer is the index at which the pinboard goes into the list without it.
#pragma once

#include "TavloAppCore/PanelScope.h"
#include "TavloDomain/Pinboard.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

class Locale;

struct ScopeItem {
    enum class Kind { history, pinned, snippets, pinboard, smart };

    Kind kind = Kind::history;
    // Present exactly for `pinboard` and `smart`.
    std::optional<Pinboard> board;

    static ScopeItem history() { return {Kind::history, std::nullopt}; }
    static ScopeItem pinned() { return {Kind::pinned, std::nullopt}; }
    static ScopeItem snippets() { return {Kind::snippets, std::nullopt}; }
    // `pinboard` or `smart`, by whether the pinboard has a rule.
    static ScopeItem of(Pinboard pinboard);

    PanelScope id() const;
    // The catalogue's text for the built-in scopes; a pinboard's stored name as it is.
    std::string title(const Locale& locale) const;
    bool isBuiltIn() const { return !board.has_value(); }
    bool isSmart() const { return kind == Kind::smart; }

    // History, Pinned, Snippets, the manual pinboards, then the smart ones, each group by
    // ascending sort order (a stable sort).
    static std::vector<ScopeItem> items(std::span<const Pinboard> pinboards);
    // Where the pinboard goes when moved `offset` places among the pinboards of its own kind.
    static std::optional<std::int64_t> moveDestination(const PinboardID& pinboard, std::int64_t offset,
                                                       std::span<const Pinboard> pinboards);
    // Where the dragged pinboard goes when dropped on the target's tab: the target's place.
    static std::optional<std::int64_t> dropDestination(const PinboardID& dragged, const PinboardID& target,
                                                       std::span<const Pinboard> pinboards);

    bool operator==(const ScopeItem&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::ScopeItem> {
    std::size_t operator()(const tavlo::ScopeItem& item) const noexcept;
};
