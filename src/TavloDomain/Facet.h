// One detected facet of a clip: its kind and the detected text (or its normalised form) as the
// classifier writes it. A clip carries its facets as an ordered list with no uniqueness imposed.
#pragma once

#include "TavloDomain/FacetKind.h"
#include "TavloDomain/JSONCoding.h"

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct Facet {
    FacetKind kind;
    std::string value;

    bool operator==(const Facet&) const = default;
};

// {"kind": raw text, "value": text}, both required.
void to_json(nlohmann::json& json, const Facet& facet);
Facet from_json(const nlohmann::json& json, JSONTag<Facet>);

} // namespace tavlo

template <> struct std::hash<tavlo::Facet> {
    std::size_t operator()(const tavlo::Facet& facet) const noexcept;
};
