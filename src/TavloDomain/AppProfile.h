// The settings that apply to one application, keyed by its bundle identifier.
//
// The profile store keeps `pasteDelay` in whole milliseconds and `expiresAfter` in whole seconds, so
// finer parts of those durations do not survive a save.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/CaptureContentType.h"
#include "TavloDomain/DurationHash.h"
#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/TransformChainID.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace tavlo {

struct AppProfile {
    std::string bundleID;
    bool captureExcluded; // capture takes nothing while it is in front
    std::optional<PasteShape> defaultShape; // for pastes into it
    std::optional<TransformChainID> chain; // run on clips pasted into it
    std::optional<Duration> pasteDelay;
    std::optional<Duration> expiresAfter; // age at which its clips expire
    std::set<CaptureContentType> ignoredContent; // what capture does not take from it

    bool operator==(const AppProfile&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::AppProfile> {
    std::size_t operator()(const tavlo::AppProfile& profile) const noexcept
    {
        tavlo::HashCombiner hasher;
        hasher.add(profile.bundleID)
            .add(profile.captureExcluded)
            .add(profile.defaultShape)
            .add(profile.chain)
            .add(profile.pasteDelay)
            .add(profile.expiresAfter)
            .add(profile.ignoredContent.size());
        for (auto type : profile.ignoredContent)
            hasher.add(type);
        return hasher.value();
    }
};
