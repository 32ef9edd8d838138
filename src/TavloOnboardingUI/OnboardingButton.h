// A button of the onboarding's windows that the keyboard alone can use: Tab reaches it, Space
// presses it while it has the focus, and a ring (the selection ring's stroke, in the accent colour)
// shows around it meanwhile. Return and Escape are the windows' own keys (default and cancel).
#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <string>

namespace tavlo {

enum class OnboardingButtonKind { bordered, prominent, link };

ui::View OnboardingButton(std::string title, OnboardingButtonKind kind, std::function<void()> action);

} // namespace tavlo
