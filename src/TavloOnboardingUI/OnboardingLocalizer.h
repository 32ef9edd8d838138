// The onboarding's and the recovery screen's texts, from "TavloKit_TavloOnboardingUI.bundle",
// table "Localizable". The texts follow the locale of the view, not only the process's language:
// the localizer picks one language folder of the bundle for its locale and reads every key there.
//
// Choosing the folder: the locale's own identifier, then its language, whichever the bundle has a
// folder for first, exactly or by its language ("de_CH" takes "de"), else "en". The views' locale
// is the locale of messages (MessageLanguage.h), which has already weighed the user's choice in
// Settings and LANGUAGE. A key the chosen folder lacks is read
// from "en", and a key found nowhere shows as the key itself.
//
// Formats take "%@" (a text) and "%lld" (a whole number), either one positional ("%2$@"), and
// "%%". `plural` picks the variant "one" for exactly 1 and "other" for every other count, and
// writes whole-number arguments in the locale's digits and grouping ("1.234" in German); `format`
// of `OnboardingCopy` writes them plainly.
//
// A bundle that cannot be found is logged once; every text then shows as its key, so a missing
// catalogue never keeps the application from starting.
#pragma once

#include "Platform/Text/Locale.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavlo {

class ResourceBundle;

using OnboardingTextArgument = std::variant<std::string, std::int64_t>;

struct OnboardingLocalizer {
    Locale locale;
    // Null when the module's bundle cannot be found.
    const ResourceBundle* bundle;

    // The module's own bundle, located once; null (after one log line) when it is not installed.
    static const ResourceBundle* moduleBundle();
    // The bundle when its folder exists; else null, after a log line saying texts show as keys.
    static const ResourceBundle* usable(const ResourceBundle& bundle);
    // The localizer of the module's bundle for the locale.
    static OnboardingLocalizer standard(Locale locale);

    // The language folder chosen for `locale`; empty without a bundle.
    std::string localization() const;
    std::string text(std::string_view key) const;
    std::string plural(std::string_view key, std::int64_t count, const std::vector<OnboardingTextArgument>& arguments) const;
    // The text filled with the arguments, whole numbers in the locale's style.
    std::string format(std::string_view text, const std::vector<OnboardingTextArgument>& arguments) const;
};

// What every onboarding view holds: the lookup for the locale and bundle of its environment.
struct OnboardingCopy {
    OnboardingLocalizer localizer;

    std::string text(std::string_view key) const { return localizer.text(key); }
    // The key's text filled with the arguments; whole numbers are written plainly.
    std::string format(std::string_view key, const std::vector<OnboardingTextArgument>& arguments) const;
};

namespace OnboardingUIStrings {
// The catalogue's sample in the current locale.
std::string selftestSample();
} // namespace OnboardingUIStrings

} // namespace tavlo
