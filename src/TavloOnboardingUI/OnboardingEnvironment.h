// The onboarding's environment values and the text lookup every one of its views holds.
//
// - `onboardingRendersStatically`: draw a still picture in place of an ongoing animation (the
//   waiting status line's spinner). Nothing in the onboarding sets it; hosts of still renders may.
// - `onboardingStringsBundle`: the catalogue the views read; none means the module's own.
#pragma once

#include "TavloOnboardingUI/OnboardingLocalizer.h"

#include "Platform/UI/EnvironmentKey.h"

namespace tavlo::ui {
class Context;
}

namespace tavlo {

namespace env {
inline const ui::EnvironmentKey<bool> onboardingRendersStatically{"onboardingRendersStatically", false};
inline const ui::EnvironmentKey<const ResourceBundle*> onboardingStringsBundle{"onboardingStringsBundle", nullptr};
} // namespace env

// The lookup for the locale and the catalogue of the view's environment.
OnboardingCopy onboardingCopy(ui::Context& context);

} // namespace tavlo
