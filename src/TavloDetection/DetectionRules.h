// The one value that tunes content detection: the length limits that bound the work per copy, the
// secret scanner's entropy threshold, the applications whose copies may carry one-time codes and
// how long such a clip lives, the detectors switched off, whether bare hexadecimal values count as
// colours, and the user's patterns of text never treated as sensitive.
//
// A classifier holds one by value and hands it to every detector it drives; changing a setting
// means building a new classifier from new rules.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDetection/Detector.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct DetectionRules {
    std::int64_t maxTextLengthForDeepDetection; // UTF-8 bytes analysed in depth
    double entropyThresholdBitsPerChar; // what a token must reach to count as a secret
    // The applications trusted with one-time codes, by design identifier or this desktop's id;
    // trustsWithOneTimeCodes matches them through the application alias table.
    std::set<std::string> oneTimeCodeSourceApps;
    std::set<Detector> disabledDetectors;
    bool treatHexAsColor;
    Duration oneTimeCodeLifetime;
    std::int64_t maxTextLengthForSecretScan; // UTF-8 bytes scanned for secrets
    // A copied text that matches one (as Platform/Text/UserPatterns.h reads them) is neither a
    // secret nor a one-time code, whatever the detectors find in it.
    std::vector<std::string> notSensitivePatterns;

    // 32768 bytes, 4.0 bits; as sources of one-time codes the design's messages, mail and
    // passwords applications (this desktop's mail clients, text-message applications and
    // keyrings through their aliases) with this desktop's browsers, for webmail and web messages,
    // and its authenticators; nothing disabled, hexadecimal colours on, 300 seconds, 262144 bytes
    // and no patterns.
    static DetectionRules default_();

    bool isEnabled(Detector detector) const { return !disabledDetectors.contains(detector); }
    // Whether a copy from the application may carry a one-time code: it is a listed source, under
    // the listed identifier or one of its aliases.
    bool trustsWithOneTimeCodes(std::string_view bundleID) const;

    bool operator==(const DetectionRules&) const = default;
};

} // namespace tavlo

// Equal rules hash alike: the sets are ordered, and the standard hash of a double gives -0.0 and
// 0.0 the same value.
template <> struct std::hash<tavlo::DetectionRules> {
    std::size_t operator()(const tavlo::DetectionRules& rules) const noexcept;
};
