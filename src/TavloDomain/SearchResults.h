// What the panel's search session publishes after each search step: the results so far of one query.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/SearchQuery.h"

#include <cstdint>
#include <vector>

namespace tavlo {

struct SearchResults {
    SearchQuery query;
    std::vector<ClipSummary> items; // in result order
    bool isComplete; // no further page exists
    Duration elapsed;
    bool isLimitedToRecent; // the substring scan covered only the most recent clips
    std::int64_t substringMatchCount;
};

} // namespace tavlo
