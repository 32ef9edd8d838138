// How hosted Qt widgets take the layer's look: the environment's font at the layer's size, the
// foreground colour for their text, and the accessible name assistive technologies announce. For
// the layer's Qt code only; each hosted control calls these from its kind's `update`.
#pragma once

#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/EnvironmentValues.h"

#include "Platform/UI/Layout/Geometry.h"

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tavlo::ui {

class TextMeasurer;

// The environment's font, sized so that the layer's points are the widget's pixels.
void applyHostedFont(QWidget& widget, const EnvironmentValues& environment);
// The colour the environment's foreground draws text in over the widget's bounds; a gradient
// foreground gives the scheme's primary label colour.
Color hostedTextColor(QWidget& widget, const EnvironmentValues& environment);
// The font, the text colour (window and button text too), whether it is enabled (View::disabled)
// and the accessible name, each set only when it changed, so an update that changes nothing
// repaints nothing. `textColor`, when given, is the widget's own text colour in place of the
// environment's.
void applyHostedLook(QWidget& widget, const EnvironmentValues& environment, const std::string& accessibilityLabel,
                     std::optional<Color> textColor = std::nullopt);

// The size of a control that shows one line of the widest of `texts` in the environment's font,
// with `chrome` points beside the text (its frame, an arrow, a check box) and `verticalChrome`
// above and below it together.
Size hostedControlSize(const std::vector<std::string>& texts, const EnvironmentValues& environment, const TextMeasurer& measurer,
                       double chrome, double verticalChrome);
} // namespace tavlo::ui
