// What the root model's feature assemblies share: the services and settings the launch was given
// and what it read from them before any model was built. Only the assemblies include it.
#pragma once

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/LaterLink.h"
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
    std::shared_ptr<KeystrokeSynthesizing> synthesizer; // none without system adapters
    std::shared_ptr<SystemActivityMonitoring> activity; // none without system adapters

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

// A link to what the root holds but builds after the model being assembled (or, for the shell,
// after every model): `find` reads it from the root each time the link is used.
template <typename Target, typename Find> LaterLink<Target> laterLink(std::weak_ptr<AppModel> root, Find find)
{
    return LaterLink<Target>([root = std::move(root), find]() -> std::shared_ptr<Target> {
        const auto model = root.lock();
        if (!model)
            return nullptr;
        return find(*model);
    });
}

} // namespace tavlo
