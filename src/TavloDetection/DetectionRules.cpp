// The default rules and the hash of rules.
#include "TavloDetection/DetectionRules.h"

#include "TavloDomain/ApplicationAliases.h"
#include "TavloDomain/HashCombiner.h"

#include <algorithm>

namespace tavlo {

// Returns a copy of one shared instance, so a caller may change what it gets without affecting
// later calls.
DetectionRules DetectionRules::default_()
{
    // Built once, on the first call. The named initialisers have to stay in the order in which the
    // struct declares its fields; notSensitivePatterns is not named here and therefore starts
    // empty.
    static const DetectionRules rules{
        .maxTextLengthForDeepDetection = 32768,
        .entropyThresholdBitsPerChar = 4.0,
        .oneTimeCodeSourceApps =
            {
                "com.apple.MobileSMS",
                "com.apple.mail",
                "com.apple.Passwords",
                // Browsers, as Debian, the vendors and Flathub name them.
                "firefox-esr",
                "firefox",
                "org.mozilla.firefox",
                "chromium",
                "org.chromium.Chromium",
                "google-chrome",
                "brave-browser",
                "microsoft-edge",
                "vivaldi-stable",
                "org.gnome.Epiphany",
                "org.kde.falkon",
                // Authenticators.
                "com.belmoussaoui.Authenticator",
                "com.github.paolostivanin.OTPClient",
                "org.kde.keysmith",
            },
        .disabledDetectors = {},
        .treatHexAsColor = true,
        .oneTimeCodeLifetime = Duration::seconds(300),
        .maxTextLengthForSecretScan = 262144,
    };
    return rules;
}

// Walks the listed sources instead of looking the identifier up in the set, because an alias is
// not equal to the entry it stands for. An empty list trusts no application.
bool DetectionRules::trustsWithOneTimeCodes(std::string_view bundleID) const
{
    return std::ranges::any_of(oneTimeCodeSourceApps,
                               [&](const std::string& source) { return ApplicationAliases::matches(source, bundleID); });
}

} // namespace tavlo

// Takes in each of the fields that operator== compares. A field added to the struct belongs here
// too, or rules that differ only in it will share a hash.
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
