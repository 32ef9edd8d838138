// The user's settings turned into the configuration of the services: the classifier's detection
// rules, the capture engine's configuration with its link cleaner, the paste service's preferences
// and the privacy controller's retention policy.
//
// Each service's configuration is a Computed whose inputs are the settings it is made from, handed
// to the mapping as values: a setting it reads is a setting it observes, so the two lists are one.
// Made and read on the main thread where Preferences lives; the launch reads each once, and the
// application model keeps them and hands every new value to the running service. The link cleaner a
// configuration carries holds only its own rules and exceptions and may run on the capture
// engine's executor.
#pragma once

#include "Platform/Concurrency/Computed.h"
#include "TavloCapture/CaptureConfiguration.h"
#include "TavloDetection/DetectionRules.h"
#include "TavloDomain/PastePreferences.h"
#include "TavloDomain/RetentionPolicy.h"
#include "TavloSettings/Preferences.h"
#include "TavloTransforms/LinkCleaner.h"

#include <cstdint>
#include <memory>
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
    static Computed<DetectionRules> detectionConfiguration(Preferences& preferences, DetectionRules base);

    // Held by a pointer each change of a setting replaces (the link cleaner compares with nothing),
    // so every change reaches the engine as a change.
    static Computed<std::shared_ptr<const CaptureConfiguration>> captureConfiguration(Preferences& preferences);

    // The global paste delay and whether pasted clips move to the top.
    static Computed<PastePreferences> pasteConfiguration(Preferences& preferences);

    // The retention setting, with tagged clips kept as the tag-protection setting says.
    static RetentionPolicy retentionPolicy(const Preferences& preferences);

    // Cleans links with the built-in rules, except on the excepted hosts and their subdomains.
    // Exceptions are trimmed of spaces and tabs and lower-cased; empty ones are dropped.
    static CleanedLink::Cleaner linkCleaner(const std::vector<std::string>& exceptions);
    // The text unchanged when its host (lower-cased) is one of the normalised exceptions or ends
    // with "." and one; else the text cleaned. Text that is no URL has no host and is cleaned.
    static std::string cleanLink(const std::string& text, const std::vector<std::string>& normalisedExceptions, const LinkCleaner& cleaner);
};

// The configurations of the services that follow the settings while the application runs, each
// made again when one of its settings changes. Detection starts from the classifier's defaults.
struct ServiceConfigurations {
    explicit ServiceConfigurations(Preferences& preferences)
        : capture(PreferenceMapping::captureConfiguration(preferences)), paste(PreferenceMapping::pasteConfiguration(preferences)),
          detection(PreferenceMapping::detectionConfiguration(preferences, DetectionRules::default_()))
    {
    }

    Computed<std::shared_ptr<const CaptureConfiguration>> capture;
    Computed<PastePreferences> paste;
    Computed<DetectionRules> detection;
};

} // namespace tavlo
