// The default rules and the hash of rules.
#include "TavloDetection/DetectionRules.h"

#include "TavloDomain/HashCombiner.h"

namespace tavlo {

DetectionRules DetectionRules::default_()
{
    static const DetectionRules rules{
        .maxTextLengthForDeepDetection = 32768,
        .entropyThresholdBitsPerChar = 4.0,
        .oneTimeCodeSourceApps = {"com.apple.MobileSMS", "com.apple.mail", "com.apple.Passwords"},
        .disabledDetectors = {},
        .treatHexAsColor = true,
        .oneTimeCodeLifetime = Duration::seconds(300),
        .maxTextLengthForSecretScan = 262144,
    };
    return rules;
}

} // namespace tavlo

std::size_t std::hash<tavlo::DetectionRules>::operator()(const tavlo::DetectionRules& rules) const noexcept
{
    return tavlo::HashCombiner()
        .add(rules.maxTextLengthForDeepDetection)
        .add(rules.entropyThresholdBitsPerChar)
        .add(rules.oneTimeCodeSourceApps)
        .add(rules.disabledDetectors)
        .add(rules.treatHexAsColor)
        .add(rules.oneTimeCodeLifetime)
        .add(rules.maxTextLengthForSecretScan)
        .add(rules.notSensitivePatterns)
        .value();
}
