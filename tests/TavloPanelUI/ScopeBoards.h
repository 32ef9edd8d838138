// Pinboards for the scope bar's tests: numbered identifiers, no colour or symbol, manual sort,
// smart ones ruled by "pinned".
#pragma once

#include "DomainFakes/SampleSummaries.h"
#include "TavloDomain/Pinboard.h"

#include <string>

namespace tavlo::testing {

inline Pinboard board(std::uint32_t number, std::string name, double sortOrder, bool smart = false)
{
    return Pinboard{PinboardID(numberedUUID(1000 + number)),
                    std::move(name),
                    std::nullopt,
                    std::nullopt,
                    sortOrder,
                    smart ? std::optional(SmartRule::pinned()) : std::nullopt,
                    PinboardSort::manual};
}

} // namespace tavlo::testing
