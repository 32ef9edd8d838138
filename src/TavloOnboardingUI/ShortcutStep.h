// The step that teaches the panel's shortcut: its keycaps, a prompt to press it now, and the offer
// to swap the terminals' paste (Ctrl+Shift+V) for Ctrl+Alt+V or back. The step listens to no keys:
// the shell tells the onboarding model when the panel opened from the shortcut, which moves on.
// When the shortcut could not be registered (another program holds it) the step says so in
// place of the prompt, since pressing it would do nothing.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class OnboardingFlow;

struct ShortcutStep {
    std::shared_ptr<OnboardingFlow> flow;

    ui::View body(ui::Context& context) const;
    bool operator==(const ShortcutStep&) const = default;
};

} // namespace tavlo
