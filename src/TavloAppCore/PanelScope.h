// The tab of the panel's scope bar: the whole history, the pinned clips, the snippets, or one
// pinboard. Equal when the case and, for a pinboard, its identifier are equal.
#pragma once

#include "TavloDomain/PinboardID.h"
#include "TavloDomain/SearchScope.h"

#include <optional>

namespace tavlo {

class PanelScope {
public:
    enum class Case { history, pinned, snippets, pinboard };

    static PanelScope history() { return PanelScope(Case::history); }
    static PanelScope pinned() { return PanelScope(Case::pinned); }
    static PanelScope snippets() { return PanelScope(Case::snippets); }
    static PanelScope pinboard(PinboardID board) { return PanelScope(Case::pinboard, board); }
    // The tab that shows a search scope.
    static PanelScope of(const SearchScope& scope);

    Case scopeCase() const { return case_; }
    const std::optional<PinboardID>& pinboardID() const { return pinboard_; }
    // The search scope the tab searches; none for the snippets tab.
    std::optional<SearchScope> searchScope() const;

    bool operator==(const PanelScope&) const = default;

private:
    explicit PanelScope(Case scopeCase, std::optional<PinboardID> board = std::nullopt) : case_(scopeCase), pinboard_(board) { }

    Case case_;
    std::optional<PinboardID> pinboard_;
};

} // namespace tavlo
