#include "TavloOnboardingUI/InstalledPasswordManagers.h"

#include "Platform/Desktop/DesktopEntryIndex.h"
#include "TavloDomain/ApplicationAliases.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace tavlo {

namespace {

// The credential applications, in the order they are offered, with the name shown when the
// desktop entry gives none. KeePassXC, which Privacy suggests too, is this desktop's own.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> credentialApplications{{
    {"com.apple.Passwords", "Passwords"},
    {"com.apple.keychainaccess", "Keychain Access"},
    {"com.1password.1password", "1Password"},
    {"com.bitwarden.desktop", "Bitwarden"},
    {"com.lastpass.LastPass", "LastPass"},
    {"com.dashlane.dashlanephonefinal", "Dashlane"},
    {"in.sinew.Enpass-Desktop", "Enpass"},
    {"com.agilebits.onepassword7", "1Password 7"},
    {"org.keepassxc.keepassxc", "KeePassXC"},
}};

} // namespace

std::vector<OnboardingApp> installedPasswordManagers(const DesktopEntryIndex& applications)
{
    std::vector<OnboardingApp> installed;
    for (const auto& [designID, name] : credentialApplications) {
        for (const std::string_view linuxID : ApplicationAliases::linuxIDs(designID)) {
            const std::optional<DesktopEntry> entry = applications.entryForID(linuxID);
            if (!entry)
                continue;
            // Two design applications may share one Linux application (the desktop's keyring).
            if (std::ranges::any_of(installed, [&](const OnboardingApp& app) { return app.bundleID == linuxID; }))
                break;
            installed.push_back(
                {entry->icon, entry->name.empty() || entry->name == entry->id ? std::string(name) : entry->name, std::string(linuxID)});
            break;
        }
    }
    return installed;
}

} // namespace tavlo
