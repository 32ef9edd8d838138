// The user's settings turned into the configuration of the services: the classifier's detection
// rules, the capture engine's configuration with its link cleaner, and the privacy controller's
// retention policy.
//
// Pure functions of the settings, read on the main thread where Preferences lives. The launch maps
// once; the application model maps again whenever a setting the result depends on changes and
// hands the result to the running service. The link cleaner a configuration carries holds only its
// own rules and exceptions and may run on the capture engine's executor.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "TavloCapture/CaptureConfiguration.h"
#include "TavloDetection/DetectionRules.h"
#include "TavloDomain/RetentionPolicy.h"
#include "TavloSettings/Preferences.h"
#include "TavloTransforms/LinkCleaner.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavlo {

struct PreferenceMapping {
    // What a copy may hold, per representation and in all, is the clip-size setting: an explicit
    // limit raised to at least 1,000,000 bytes and at most 500,000,000, the largest the setting
    // offers. A clipboard is outside input, which must stay bounded, so "unlimited" reads up to
    // that largest limit too: no copy is refused under "unlimited" that a byte limit would keep.
    static constexpr std::int64_t maximumReadBytes = 500'000'000;
    static constexpr std::int64_t minimumReadBytes = 1'000'000;

    // `base`'s limits, entropy threshold and trusted applications, with the disabled detectors
    // rebuilt from the settings alone (`base`'s own are dropped).
    static DetectionRules detectionConfiguration(const Preferences& preferences, const DetectionRules& base);

    static CaptureConfiguration captureConfiguration(const Preferences& preferences);

    // Calls `changed` whenever one of the settings captureConfiguration reads changes, until the
    // subscriptions are dropped.
    [[nodiscard]] static std::vector<Subscription> observeCaptureInputs(Preferences& preferences, std::function<void()> changed);

    // Call `changed` whenever one of the settings of the paste service (the global paste delay,
    // moving pasted clips to the top) or of the detection rules changes.
    [[nodiscard]] static std::vector<Subscription> observePasteInputs(Preferences& preferences, std::function<void()> changed);
    [[nodiscard]] static std::vector<Subscription> observeDetectionInputs(Preferences& preferences, std::function<void()> changed);

    // The retention setting, with tagged clips kept as the tag-protection setting says.
    static RetentionPolicy retentionPolicy(const Preferences& preferences);

    // Cleans links with the built-in rules, except on the excepted hosts and their subdomains.
    // Exceptions are trimmed of spaces and tabs and lower-cased; empty ones are dropped.
    static CleanedLink::Cleaner linkCleaner(const std::vector<std::string>& exceptions);
    // The text unchanged when its host (lower-cased) is one of the normalised exceptions or ends
    // with "." and one; else the text cleaned. Text that is no URL has no host and is cleaned.
    static std::string cleanLink(const std::string& text, const std::vector<std::string>& normalisedExceptions, const LinkCleaner& cleaner);
};

} // namespace tavlo
