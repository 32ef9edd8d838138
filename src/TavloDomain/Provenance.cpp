// The JSON form and hashing of Provenance.
#include "TavloDomain/Provenance.h"

#include "TavloDomain/HashCombiner.h"

#include <nlohmann/json.hpp>

namespace tavlo {

void to_json(nlohmann::json& json, const Provenance& provenance)
{
    JSONObjectWriter object(json);
    object.optional("app", provenance.app);
    object.optional("windowTitle", provenance.windowTitle);
    object.optional("url", provenance.url);
    object.optional("documentPath", provenance.documentPath);
    object.optional("remoteDevice", provenance.remoteDevice);
    object.optional("display", provenance.display);
    object.required("capturedAt", provenance.capturedAt);
}

Provenance from_json(const nlohmann::json& json, JSONTag<Provenance>)
{
    JSONObjectReader object(json);
    return Provenance{
        object.optional<AppIdentity>("app"),          object.optional<std::string>("windowTitle"),  object.optional<URL>("url"),
        object.optional<std::string>("documentPath"), object.optional<std::string>("remoteDevice"), object.optional<std::string>("display"),
        object.required<Timestamp>("capturedAt"),
    };
}

} // namespace tavlo

std::size_t std::hash<tavlo::Provenance>::operator()(const tavlo::Provenance& provenance) const noexcept
{
    return tavlo::HashCombiner()
        .add(provenance.app)
        .add(provenance.windowTitle)
        .add(provenance.url)
        .add(provenance.documentPath)
        .add(provenance.remoteDevice)
        .add(provenance.display)
        .add(provenance.capturedAt)
        .value();
}
