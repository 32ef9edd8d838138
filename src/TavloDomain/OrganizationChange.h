// A notice on the organization store's change stream.
#pragma once

#include "TavloDomain/PinboardID.h"

#include <cassert>
#include <optional>

namespace tavlo {

class OrganizationChange {
public:
    enum class Case {
        membership, // the clips of one pinboard were added, removed or reordered
        pinboards, // the set of pinboards or a property of one changed
        tags, // the set of tags, their names or their assignments changed
    };

    // `pinboards` or `tags`; a membership change names its pinboard.
    explicit OrganizationChange(Case changeCase) : case_(changeCase) { assert(changeCase != Case::membership); }
    static OrganizationChange membership(PinboardID pinboard) { return OrganizationChange(pinboard); }

    Case changeCase() const { return case_; }
    // The pinboard of a membership change; none for the others.
    const std::optional<PinboardID>& pinboard() const { return pinboard_; }

private:
    explicit OrganizationChange(PinboardID pinboard) : case_(Case::membership), pinboard_(pinboard) { }

    Case case_;
    std::optional<PinboardID> pinboard_;
};

} // namespace tavlo
