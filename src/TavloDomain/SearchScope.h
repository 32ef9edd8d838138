// Which clips a search covers: every live clip, the pinned ones, or those of one pinboard (its
// members, or the clips a smart pinboard's rule matches).
#pragma once

#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/PinboardID.h"

#include <cassert>
#include <cstddef>
#include <functional>
#include <optional>

namespace tavlo {

class SearchScope {
public:
    enum class Case { pinboard, history, pinned };

    // `history` or `pinned`; a pinboard scope names its pinboard.
    explicit SearchScope(Case scopeCase) : case_(scopeCase) { assert(scopeCase != Case::pinboard); }
    static SearchScope pinboard(PinboardID pinboard) { return SearchScope(pinboard); }

    Case scopeCase() const { return case_; }
    // The pinboard of a pinboard scope; none for the others.
    const std::optional<PinboardID>& pinboardID() const { return pinboard_; }

    bool operator==(const SearchScope&) const = default;

private:
    explicit SearchScope(PinboardID pinboard) : case_(Case::pinboard), pinboard_(pinboard) { }

    Case case_;
    std::optional<PinboardID> pinboard_;
};

} // namespace tavlo

template <> struct std::hash<tavlo::SearchScope> {
    std::size_t operator()(const tavlo::SearchScope& scope) const noexcept
    {
        return tavlo::HashCombiner().add(scope.scopeCase()).add(scope.pinboardID()).value();
    }
};
