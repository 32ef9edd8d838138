// What the root model's feature assemblies share: the services and settings the launch was given
// and what it read from them before any model was built. Only the assemblies include it.
#pragma once

#include "TavloAppCore/AppModel.h"
#include "TavloDomain/CaptureState.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/QueueState.h"
#include "TavloDomain/Snippet.h"
#include "TavloDomain/Tag.h"
#include "TavloDomain/PermissionStatus.h"

#include <string_view>

namespace tavlo {

struct AppModel::Launch {
    AppEnvironment env;
    std::shared_ptr<Preferences> preferences;
    std::optional<SystemAdapters> adapters;
    LiveOptions options;
    std::shared_ptr<KeystrokeSynthesizing> synthesizer;  // none without system adapters
    std::shared_ptr<SystemActivityMonitoring> activity;  // none without system adapters

    std::vector<ClipSummary> recent;
    std::vector<Pinboard> pinboards;
    std::vector<Tag> tags;
    std::vector<Snippet> snippets;
    PermissionStatus permissionStatus;
    CaptureState captureState;
    QueueState queueState;
    std::optional<AppIdentity> front;
};

// The owner MissingLink names for a service of the environment.
inline constexpr std::string_view environmentOwner = "The application model's environment";

} // namespace tavlo
