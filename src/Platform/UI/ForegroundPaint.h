// The paint of text, symbols and unstyled shapes: the environment's foreground style, else the
// primary label colour of its colour scheme.
#pragma once

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Paint.h"

namespace tavlo::ui {

Paint foregroundPaint(const EnvironmentValues& environment, Rect bounds);

} // namespace tavlo::ui
