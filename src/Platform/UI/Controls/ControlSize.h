// How large controls are drawn: the regular size, or the small one of dense places (banners,
// toasts, empty states).
#pragma once

#include "Platform/UI/EnvironmentKey.h"

namespace tavlo::ui {

enum class ControlSize { small, regular };

namespace env {
inline const EnvironmentKey<ControlSize> controlSize{"controlSize", ControlSize::regular};
}

} // namespace tavlo::ui
