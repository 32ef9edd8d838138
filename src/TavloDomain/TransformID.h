// The identifier of one text transform of the transform catalogue, a short dotted name.
//
// Any text makes a TransformID, the empty text included; whether it names a transform is found out
// only when the transform engine is asked to run it. Equality and hashing are exact and
// case-sensitive. Its JSON form is the bare string.
#pragma once

#include "TavloDomain/JSONCoding.h"

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct TransformID {
    std::string rawValue;

    bool operator==(const TransformID&) const = default;
};

void to_json(nlohmann::json& json, const TransformID& identifier);
TransformID from_json(const nlohmann::json& json, JSONTag<TransformID>);

} // namespace tavlo

template <> struct std::hash<tavlo::TransformID> {
    std::size_t operator()(const tavlo::TransformID& identifier) const noexcept { return std::hash<std::string>{}(identifier.rawValue); }
};
