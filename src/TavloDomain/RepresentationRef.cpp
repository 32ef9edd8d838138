// The JSON form and hashing of RepresentationRef.
#include "TavloDomain/RepresentationRef.h"

#include "TavloDomain/HashCombiner.h"

#include <nlohmann/json.hpp>

namespace tavlo {

// Turns a reference into a JSON object and back, and hashes it. Writer and reader go through the
// same four keys, so a key renamed in one must be renamed in the other. The hash takes in the same
// four fields that equality compares.
void to_json(nlohmann::json& json, const RepresentationRef& reference)
{
    JSONObjectWriter object(json);
    object.required("clip", reference.clip);
    object.required("itemIndex", reference.itemIndex);
    object.required("type", reference.type);
    object.required("byteSize", reference.byteSize);
}

RepresentationRef from_json(const nlohmann::json& json, JSONTag<RepresentationRef>)
{
    JSONObjectReader object(json);
    // The values are matched to members by position, so their order must follow the struct's
    // declaration.
    return RepresentationRef{
        object.required<ClipID>("clip"),
        object.required<std::int64_t>("itemIndex"),
        object.required<std::string>("type"),
        object.required<std::int64_t>("byteSize"),
    };
}

} // namespace tavlo

std::size_t std::hash<tavlo::RepresentationRef>::operator()(const tavlo::RepresentationRef& reference) const noexcept
{
    return tavlo::HashCombiner().add(reference.clip).add(reference.itemIndex).add(reference.type).add(reference.byteSize).value();
}
