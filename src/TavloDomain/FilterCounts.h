// How many live clips of a scope fall under each content kind and each source application: the
// numbers beside the entries of the filter menus.
#pragma once

#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/HashCombiner.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace tavlo {

struct FilterCounts {
    struct AppCount {
        AppIdentity app;
        std::int64_t count;

        bool operator==(const AppCount&) const = default;
    };

    std::map<ContentKind, std::int64_t> kinds; // kinds without clips have no entry
    // Most clips first, then by display name, then by bundle identifier; clips without a source
    // application are not counted here.
    std::vector<AppCount> apps;

    bool operator==(const FilterCounts&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::FilterCounts::AppCount> {
    std::size_t operator()(const tavlo::FilterCounts::AppCount& appCount) const noexcept
    {
        return tavlo::HashCombiner().add(appCount.app).add(appCount.count).value();
    }
};

template <> struct std::hash<tavlo::FilterCounts> {
    std::size_t operator()(const tavlo::FilterCounts& counts) const noexcept
    {
        tavlo::HashCombiner hasher;
        hasher.add(counts.kinds.size());
        for (const auto& [kind, count] : counts.kinds)
            hasher.add(kind).add(count);
        return hasher.add(counts.apps).value();
    }
};
