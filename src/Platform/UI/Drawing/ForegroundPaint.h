// The paint of text, symbols and unstyled shapes: the environment's foreground style, else the
// primary label colour of its colour scheme; and the accent that links and prominent controls take.
#pragma once

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/Paint.h"

#include <optional>

namespace tavlo::ui {

Paint foregroundPaint(const EnvironmentValues& environment, Rect bounds);

// The colour of prominent controls and links: the tint, else the accent colour, else the desktop's
// blue.
Color accentOf(std::optional<Color> tint, std::optional<Color> accentColor);

} // namespace tavlo::ui
