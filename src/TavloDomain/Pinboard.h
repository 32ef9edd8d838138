// A named collection of clips: manual (the user adds, removes and orders members) or smart (its
// members are the live clips its rule matches, and the store refuses hand-made changes).
//
// JSON, as the command channel's pinboard listings carry it: "id", "name", "sortOrder" and "sort"
// always; "colorToken", "symbolName" and "rule" only when present. The library keeps pinboards as
// table rows with only the rule as JSON.
#pragma once

#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/PinboardSort.h"
#include "TavloDomain/SmartRule.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct Pinboard {
    PinboardID id;
    std::string name;
    std::optional<std::string> colorToken; // a colour token of the design system
    std::optional<std::string> symbolName; // a symbol shown beside the name
    double sortOrder; // lists of pinboards ascend by it
    std::optional<SmartRule> rule; // present: a smart pinboard
    PinboardSort sort; // the order of the pinboard's clips

    bool operator==(const Pinboard&) const = default;
};

void to_json(nlohmann::json& json, const Pinboard& pinboard);
Pinboard from_json(const nlohmann::json& json, JSONTag<Pinboard>);

} // namespace tavlo

template <> struct std::hash<tavlo::Pinboard> {
    std::size_t operator()(const tavlo::Pinboard& pinboard) const noexcept
    {
        return tavlo::HashCombiner()
            .add(pinboard.id)
            .add(pinboard.name)
            .add(pinboard.colorToken)
            .add(pinboard.symbolName)
            .add(pinboard.sortOrder)
            .add(pinboard.rule)
            .add(pinboard.sort)
            .value();
    }
};
