/*
 * Maps panel tabs to search scopes and back; the snippets tab has no search scope.
 */
#include "TavloAppCore/PanelScope.h"

namespace tavlo {

PanelScope PanelScope::of(const SearchScope& scope)
{
    switch (scope.scopeCase()) {
    case SearchScope::Case::history:
        return history();
    case SearchScope::Case::pinned:
        return pinned();
    case SearchScope::Case::pinboard:
        return pinboard(*scope.pinboardID());
    }
    // A case the switch does not name falls back to the history tab.
    return history();
}

std::optional<SearchScope> PanelScope::searchScope() const
{
    switch (case_) {
    case Case::history:
        return SearchScope(SearchScope::Case::history);
    case Case::pinned:
        return SearchScope(SearchScope::Case::pinned);
    case Case::snippets:
        return std::nullopt;
    case Case::pinboard:
        // Only the `pinboard` factory builds this case, always with an identifier, so the
        // dereference holds.
        return SearchScope::pinboard(*pinboard_);
    }
    return std::nullopt;
}

} // namespace tavlo
