// The record of one automation request, checked and written to the activity ledger before any
// work: which front end asks, what it asks (the front end's own verb), how many items it touches
// and whether it must be refused while the application is locked.
#pragma once

#include "TavloAutomation/AutomationClient.h"
#include "TavloDomain/HashCombiner.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tavlo {

struct AutomationAccess {
    AutomationClient client;
    std::string verb;
    std::optional<std::int64_t> count; // absent when the request touches no list of items
    bool requiresUnlocked;

    // The ledger entry's detail: the client's raw value, ":" and the verb, then " count:" and the
    // count when there is one ("cli:delete count:3", "url:openPanel").
    std::string ledgerDetail() const;

    bool operator==(const AutomationAccess&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::AutomationAccess> {
    std::size_t operator()(const tavlo::AutomationAccess& access) const noexcept
    {
        return tavlo::HashCombiner()
            .add(tavlo::rawValue(access.client))
            .add(access.verb)
            .add(access.count)
            .add(access.requiresUnlocked)
            .value();
    }
};
