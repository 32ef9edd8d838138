// The JSON form and hashing of AppIdentity.
#include "TavloDomain/AppIdentity.h"

#include "TavloDomain/HashCombiner.h"

#include <nlohmann/json.hpp>

namespace tavlo {

void to_json(nlohmann::json& json, const AppIdentity& app)
{
    JSONObjectWriter object(json);
    object.required("bundleID", app.bundleID);
    object.required("displayName", app.displayName);
}

AppIdentity from_json(const nlohmann::json& json, JSONTag<AppIdentity>)
{
    JSONObjectReader object(json);
    return AppIdentity{
        object.required<std::string>("bundleID"),
        object.required<std::string>("displayName"),
    };
}

} // namespace tavlo

std::size_t std::hash<tavlo::AppIdentity>::operator()(const tavlo::AppIdentity& app) const noexcept
{
    return tavlo::HashCombiner().add(app.bundleID).add(app.displayName).value();
}
