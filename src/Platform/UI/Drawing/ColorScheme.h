// Light or dark: the desktop's colour scheme as views read it from their environment.
#pragma once

namespace tavlo::ui {

enum class ColorScheme { light, dark };

} // namespace tavlo::ui
