// The parameters of a history request: newest clips or a search, optionally on one pinboard and
// since a moment. What the values may be is the history requests' business.
#pragma once

#include "TavloDomain/JSONCoding.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct IPCHistoryQuery {
    std::optional<std::string> text; // in the panel's query language; absent: the newest clips
    std::int64_t limit = 0; // the most clips to answer
    std::optional<std::string> board; // a pinboard's identifier text or name
    std::optional<Timestamp> since; // only clips created from then on

    bool operator==(const IPCHistoryQuery&) const = default;
};

// "limit" is required; "text", "board" and "since" are left out when absent.
void to_json(nlohmann::json& json, const IPCHistoryQuery& query);
IPCHistoryQuery from_json(const nlohmann::json& json, JSONTag<IPCHistoryQuery>);

} // namespace tavlo
