// The step that leads to the grant Tavlo pastes with. On X11 that is the XTEST extension, which
// lets Tavlo send Ctrl+V to the window in front; without it every paste only copies. The step
// explains that, gives a field to try a paste in (the sample clips below it), reports the grant in
// its status line and, while it is missing, what copy-only means.
//
// No desktop settings page turns XTEST on: the Open Settings button shows only where the desktop
// has a page for this grant (`PermissionsModel::canOpen`); elsewhere a paragraph says what to turn
// on. The draggable application tile shows only when onboarding is handed the application's
// location. A repair shows a notice in place of the practice field.
#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace tavlo {

class OnboardingFlow;
struct OnboardingCopy;

struct AccessibilityStep {
    std::shared_ptr<OnboardingFlow> flow;

    // The practice field's prompt, naming the panel's shortcut; the copy form where pastes only
    // copy.
    static std::string fieldPrompt(const OnboardingFlow& flow, const OnboardingCopy& copy);

    ui::View body(ui::Context& context) const;
    bool operator==(const AccessibilityStep&) const = default;
};

} // namespace tavlo
