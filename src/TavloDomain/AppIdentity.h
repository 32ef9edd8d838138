// An application: its bundle identifier (on this desktop the desktop-file id, else the window
// class) and the name shown to the user.
#pragma once

#include "TavloDomain/JSONCoding.h"

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct AppIdentity {
    std::string bundleID;
    std::string displayName;

    bool operator==(const AppIdentity&) const = default;
};

// {"bundleID", "displayName"}, both required.
void to_json(nlohmann::json& json, const AppIdentity& app);
AppIdentity from_json(const nlohmann::json& json, JSONTag<AppIdentity>);

} // namespace tavlo

template <> struct std::hash<tavlo::AppIdentity> {
    std::size_t operator()(const tavlo::AppIdentity& app) const noexcept;
};
