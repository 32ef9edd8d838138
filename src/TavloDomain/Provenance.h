// The source of one copy: the application in front, its window, the page or document the copy came
// from, another device when it came through the shared clipboard, the screen, and when it was
// captured. Capture fills one for every copy.
#pragma once

#include "Platform/Text/URL.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloSupport/Timestamp.h"

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct Provenance {
    std::optional<AppIdentity> app;
    std::optional<std::string> windowTitle;
    std::optional<URL> url;
    std::optional<std::string> documentPath;
    std::optional<std::string> remoteDevice; // present when the copy came from another device
    std::optional<std::string> display; // the screen the source window was on
    Timestamp capturedAt;

    bool operator==(const Provenance&) const = default;
};

// Every key optional (left out when absent) except "capturedAt".
void to_json(nlohmann::json& json, const Provenance& provenance);
Provenance from_json(const nlohmann::json& json, JSONTag<Provenance>);

} // namespace tavlo

template <> struct std::hash<tavlo::Provenance> {
    std::size_t operator()(const tavlo::Provenance& provenance) const noexcept;
};
