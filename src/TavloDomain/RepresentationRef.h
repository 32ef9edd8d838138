// A reference to one stored representation of a clip, by which its bytes are fetched: the clip,
// the pasteboard item (from 0), the representation's pasteboard type and its size in bytes.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/JSONCoding.h"

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct RepresentationRef {
    ClipID clip;
    std::int64_t itemIndex;
    std::string type;
    std::int64_t byteSize;

    bool operator==(const RepresentationRef&) const = default;
};

// {"clip", "itemIndex", "type", "byteSize"}, all required.
void to_json(nlohmann::json& json, const RepresentationRef& reference);
RepresentationRef from_json(const nlohmann::json& json, JSONTag<RepresentationRef>);

} // namespace tavlo

template <> struct std::hash<tavlo::RepresentationRef> {
    std::size_t operator()(const tavlo::RepresentationRef& reference) const noexcept;
};
