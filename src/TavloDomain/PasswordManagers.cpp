#include "TavloDomain/PasswordManagers.h"

#include "TavloDomain/ApplicationAliases.h"

#include <algorithm>
#include <array>

namespace tavlo::PasswordManagers {

namespace {

using namespace std::string_view_literals;

constexpr std::array designs{"com.apple.Passwords"sv,   "com.apple.keychainaccess"sv,        "com.1password.1password"sv,
                             "com.bitwarden.desktop"sv, "com.dashlane.dashlanephonefinal"sv, "org.keepassxc.keepassxc"sv,
                             "com.lastpass.LastPass"sv, "me.proton.pass.electron"sv};

} // namespace

std::span<const std::string_view> designIDs()
{
    return designs;
}

bool includes(std::string_view application)
{
    return std::ranges::any_of(designs, [application](std::string_view designID) {
        return ApplicationAliases::matches(designID, application) || ApplicationAliases::matchesIgnoringCase(designID, application);
    });
}

} // namespace tavlo::PasswordManagers
