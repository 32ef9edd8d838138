// One element of the pinboards answer: a pinboard and the number of its clips.
#pragma once

#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/Pinboard.h"

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct IPCPinboard {
    Pinboard board;
    std::int64_t clipCount = 0;

    bool operator==(const IPCPinboard&) const = default;
};

// Both "board" and "clipCount" are required.
void to_json(nlohmann::json& json, const IPCPinboard& pinboard);
IPCPinboard from_json(const nlohmann::json& json, JSONTag<IPCPinboard>);

} // namespace tavlo
