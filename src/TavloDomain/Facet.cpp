// The JSON form and hashing of Facet.
#include "TavloDomain/Facet.h"

#include "TavloDomain/HashCombiner.h"

#include <nlohmann/json.hpp>

namespace tavlo {

void to_json(nlohmann::json& json, const Facet& facet)
{
    JSONObjectWriter object(json);
    object.required("kind", facet.kind);
    object.required("value", facet.value);
}

Facet from_json(const nlohmann::json& json, JSONTag<Facet>)
{
    JSONObjectReader object(json);
    return Facet{
        object.required<FacetKind>("kind"),
        object.required<std::string>("value"),
    };
}

} // namespace tavlo

std::size_t std::hash<tavlo::Facet>::operator()(const tavlo::Facet& facet) const noexcept
{
    return tavlo::HashCombiner().add(facet.kind).add(facet.value).value();
}
