/*
 * Finds the command that opens the accessibility settings by matching the desktop's names against
 * a small fixed table.
 */
#include "TavloSystem/DesktopSettingsPage.h"

#include <array>
#include <ranges>

namespace tavlo {

namespace {

struct AccessibilityPage {
    std::string_view desktop;
    std::vector<std::string> command;
};

const std::array<AccessibilityPage, 2>& accessibilityPages()
{
    static const std::array<AccessibilityPage, 2> pages{{
        {"GNOME", {"gnome-control-center", "universal-access"}},
        {"KDE", {"systemsettings", "kcm_access"}},
    }};
    return pages;
}

} // namespace

std::optional<std::vector<std::string>> desktopSettingsCommand(PrivacyPane pane, std::string_view currentDesktop,
                                                               const std::function<bool(const std::string&)>& isInstalled)
{
    if (pane != PrivacyPane::accessibility)
        return std::nullopt;
    // Names are tried in order and compared exactly, case included: "ubuntu:GNOME" gives "ubuntu",
    // which matches nothing, then "GNOME".
    for (const auto part : currentDesktop | std::views::split(':')) {
        const std::string_view name(part.begin(), part.end());
        for (const AccessibilityPage& page : accessibilityPages()) {
            // A match whose program is not installed does not end the search; later names still
            // get their turn.
            if (name == page.desktop && isInstalled(page.command.front()))
                return page.command;
        }
    }
    return std::nullopt;
}

} // namespace tavlo
