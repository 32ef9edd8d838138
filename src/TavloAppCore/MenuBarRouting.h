// What the menu-bar item's menu asks of the application shell. The shell implements it; the item
// holds it weakly and calls it on the main executor.
#pragma once

#include "TavloAppCore/PanelOpenSource.h"
#include "TavloAppCore/PanelScope.h"

#include <optional>

namespace tavlo {

class MenuBarRouting {
public:
    virtual ~MenuBarRouting() = default;

    // Opens the panel model (in the scope when one is given), then shows the panel window.
    virtual void openPanel(PanelOpenSource source, std::optional<PanelScope> scope) = 0;
    virtual void openSettings() = 0;
    virtual void openPrivacyLedger() = 0;
    // Onboarding again, as a repair when a permission is missing.
    virtual void openOnboarding() = 0;
    virtual void relaunch() = 0;
    // An orderly quit, as every other termination request.
    virtual void quit() = 0;
};

} // namespace tavlo
