// The user's settings turned into the configuration of the services: the classifier's detection
// rules, the capture engine's configuration with its link cleaner, the paste service's preferences
// and the privacy controller's retention policy.
//
// Each configuration is made by one function that reads its settings by name, and names the fields
// it fills with designated initializers: most are switches of one type, which a list by position
// would take in any order. ServiceConfigurations makes each again after any change of a setting
// and announces it only when it differs, so a setting a configuration reads is a setting it
// follows, and no list of the settings it follows stands beside the code that reads them.
// Made and read on the main thread where Preferences lives; the composition root makes them once
// and builds each service with its first one, and the application model hands every later one to
// the running service. The link cleaner a configuration carries holds only its own rules and
// exceptions and may run on the capture engine's executor.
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
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

// The settings capture's configuration is made from, each named as its setting is: the
// configuration itself carries a link cleaner, which compares with nothing, so these are what tell
// a new configuration from the last one.
struct CaptureSettings {
    ClipSizeLimit maxClipSize;
    std::vector<std::string> ignoredPasteboardTypes;
    std::optional<Duration> minimumPollInterval;
    bool captureImages;
    bool captureFiles;
    bool captureRichText;
    bool captureText;
    bool capturePDFs;
    bool captureOtherFormats;
    bool captureUniversalClipboard;
    std::int64_t keepConcealedInMemorySeconds;
    bool hasFinishedOnboarding;
    std::vector<std::string> ignoredContentPatterns;
    std::vector<std::string> ignoredWindowTitlePatterns;
    bool cleanTrackingFromLinks;
    std::vector<std::string> linkCleaningExceptions;
    bool doubleCopyAppends;

    static CaptureSettings of(const Preferences& preferences);
    bool operator==(const CaptureSettings&) const = default;
};

struct PreferenceMapping {
    // What a copy may hold, per representation and in all, is the clip-size setting: an explicit
    // limit raised to at least 1,000,000 bytes and at most 500,000,000, the largest the setting
    // offers. A clipboard is outside input, which must stay bounded, so "unlimited" reads up to
    // that largest limit too: no copy is refused under "unlimited" that a byte limit would keep.
    static constexpr std::int64_t maximumReadBytes = 500'000'000;
    static constexpr std::int64_t minimumReadBytes = 1'000'000;

    // `base`'s limits, entropy threshold and trusted applications, with the disabled detectors
    // rebuilt from the settings alone (`base`'s own are dropped).
    static DetectionRules detectionConfiguration(const Preferences& preferences, DetectionRules base);

    static CaptureConfiguration captureConfiguration(const CaptureSettings& settings);
    static CaptureConfiguration captureConfiguration(const Preferences& preferences);

    // The global paste delay and whether pasted clips move to the top.
    static PastePreferences pasteConfiguration(const Preferences& preferences);

    // The retention setting, with tagged clips kept as the tag-protection setting says.
    static RetentionPolicy retentionPolicy(const Preferences& preferences);

    // Cleans links with the built-in rules, except on the excepted hosts and their subdomains.
    // Exceptions are trimmed of spaces and tabs and lower-cased; empty ones are dropped.
    static CleanedLink::Cleaner linkCleaner(const std::vector<std::string>& exceptions);
    // The text unchanged when its host (lower-cased) is one of the normalised exceptions or ends
    // with "." and one; else the text cleaned. Text that is no URL has no host and is cleaned.
    static std::string cleanLink(const std::string& text, const std::vector<std::string>& normalisedExceptions, const LinkCleaner& cleaner);
};

// The configurations of the services that follow the settings while the application runs, made
// once at launch from the settings they hold on to; detection starts from the classifier's
// defaults. Each is announced only when a change of a setting changed it; capture's is held by a
// pointer each change of its settings replaces, so that every such change reaches the engine.
struct ServiceConfigurations {
    explicit ServiceConfigurations(std::shared_ptr<Preferences> preferences);

    // Declared first: the configurations follow it, and end before it.
    std::shared_ptr<Preferences> preferences;
    Computed<CaptureSettings> captureSettings;
    Computed<std::shared_ptr<const CaptureConfiguration>> capture;
    Computed<PastePreferences> paste;
    Computed<DetectionRules> detection;
};

} // namespace tavlo
